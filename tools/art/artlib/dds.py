"""DDS files of pictures: DXT1 (opaque, 4 bits a texel) with a range-fit block encoder."""
import struct

import numpy

DDSD_CAPS, DDSD_HEIGHT, DDSD_WIDTH, DDSD_PIXELFORMAT, DDSD_LINEARSIZE = 0x1, 0x2, 0x4, 0x1000, 0x80000
DDPF_FOURCC = 0x4
DDSCAPS_TEXTURE = 0x1000


def _to565(rgb):
    r = (rgb[..., 0] * 31 + 127) // 255
    g = (rgb[..., 1] * 63 + 127) // 255
    b = (rgb[..., 2] * 31 + 127) // 255
    return (r << 11) | (g << 5) | b


def _from565(c):
    r = (c >> 11) & 31
    g = (c >> 5) & 63
    b = c & 31
    return numpy.stack([(r * 255 + 15) // 31, (g * 255 + 31) // 63, (b * 255 + 15) // 31], axis=-1)


def encode_dxt1(rgb):
    """rgb: (height, width, 3) uint8, both sides multiples of 4. Gives the DXT1 blocks, rows of
    blocks from the top, each block two 5:6:5 endpoints and sixteen 2-bit indices."""
    h, w, _ = rgb.shape
    if h % 4 or w % 4:
        raise ValueError("DXT1 needs sides that are multiples of 4")
    blocks = rgb.reshape(h // 4, 4, w // 4, 4, 3).transpose(0, 2, 1, 3, 4).reshape(-1, 16, 3).astype(numpy.int64)
    mean = blocks.mean(axis=1, keepdims=True)
    centred = blocks - mean
    cov = numpy.einsum("bni,bnj->bij", centred, centred)
    axis = numpy.ones((blocks.shape[0], 3))
    for _ in range(8):
        axis = numpy.einsum("bij,bj->bi", cov, axis)
        norm = numpy.linalg.norm(axis, axis=1, keepdims=True)
        axis = numpy.where(norm > 1e-9, axis / numpy.maximum(norm, 1e-9), numpy.array([0.577, 0.577, 0.577]))
    projection = numpy.einsum("bni,bi->bn", centred, axis)
    low = blocks[numpy.arange(len(blocks)), projection.argmin(axis=1)]
    high = blocks[numpy.arange(len(blocks)), projection.argmax(axis=1)]
    c0 = _to565(high)
    c1 = _to565(low)
    swap = c0 < c1
    c0, c1 = numpy.where(swap, c1, c0), numpy.where(swap, c0, c1)
    e0, e1 = _from565(c0), _from565(c1)
    palette = numpy.stack([e0, e1, (2 * e0 + e1) // 3, (e0 + 2 * e1) // 3], axis=1)
    distance = ((blocks[:, :, None, :] - palette[:, None, :, :]) ** 2).sum(axis=3)
    indices = distance.argmin(axis=2)
    indices = numpy.where((c0 == c1)[:, None], 0, indices)
    packed = numpy.zeros(len(blocks), dtype=numpy.uint64)
    for i in range(16):
        packed |= indices[:, i].astype(numpy.uint64) << numpy.uint64(2 * i)
    out = numpy.zeros((len(blocks), 8), dtype=numpy.uint8)
    out[:, 0:2] = c0.astype("<u2").view(numpy.uint8).reshape(-1, 2)
    out[:, 2:4] = c1.astype("<u2").view(numpy.uint8).reshape(-1, 2)
    out[:, 4:8] = packed.astype("<u4").view(numpy.uint8).reshape(-1, 4)
    return out.tobytes()


def dxt1_file(rgb):
    """A whole DDS file: the magic, the 124-byte header with a DXT1 pixel format, the blocks."""
    h, w, _ = rgb.shape
    data = encode_dxt1(rgb)
    header = struct.pack("<7I", 124, DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT | DDSD_LINEARSIZE,
                         h, w, len(data), 0, 1)
    header += b"\0" * 44
    header += struct.pack("<8I", 32, DDPF_FOURCC, struct.unpack("<I", b"DXT1")[0], 0, 0, 0, 0, 0)
    header += struct.pack("<5I", DDSCAPS_TEXTURE, 0, 0, 0, 0)
    assert len(header) == 124
    return b"DDS " + header + data
