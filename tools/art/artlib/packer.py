"""A shelf packer: pictures sorted by height fill rows left to right; a page is as wide as its
widest row needs (at most MAX_SIDE) and exactly as high as its rows."""

MAX_SIDE = 2048
PAGE_WIDTH = 1024
GAP = 2


class Placement:
    def __init__(self, key, page, x, y, width, height):
        self.key, self.page, self.x, self.y, self.width, self.height = key, page, x, y, width, height


def pack(sizes, gap=GAP):
    """sizes: [(key, width, height)]. Gives the placements and the pages' (width, height)."""
    for key, w, h in sizes:
        if w > MAX_SIDE or h > MAX_SIDE or w <= 0 or h <= 0:
            raise ValueError(f"{key}: {w}x{h} does not fit a page")
    widest = max((w for _, w, _ in sizes), default=1)
    page_width = min(MAX_SIDE, max(PAGE_WIDTH, widest))
    order = sorted(sizes, key=lambda s: (-s[2], -s[1], s[0]))
    placements = []
    pages = []
    page, x, y, shelf = 0, 0, 0, 0
    used_width = 0
    for key, w, h in order:
        if x + w > page_width:
            x, y, shelf = 0, y + shelf + gap, 0
        if y + h > MAX_SIDE:
            pages.append((used_width, y - gap if y else 0))
            page, x, y, shelf, used_width = page + 1, 0, 0, 0, 0
        placements.append(Placement(key, page, x, y, w, h))
        used_width = max(used_width, x + w)
        shelf = max(shelf, h)
        x += w + gap
    pages.append((used_width, y + shelf))
    return placements, pages
