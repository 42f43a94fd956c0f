"""Shrinks a written PNG in place: a palette of at most 256 colours when that keeps the quality
(pngquant), else the lossless recompression of optipng."""
import os
import subprocess


def optimise_png(path, quality="75-100"):
    quantised = path + ".q.png"
    result = subprocess.run(["pngquant", "--quality", quality, "--speed", "1", "--strip", "--force",
                             "--output", quantised, path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if result.returncode == 0 and os.path.getsize(quantised) < os.path.getsize(path):
        os.replace(quantised, path)
    elif os.path.exists(quantised):
        os.unlink(quantised)
    if result.returncode not in (0, 98, 99):
        raise RuntimeError(f"pngquant failed on {path} ({result.returncode})")
    subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", path], check=True)
