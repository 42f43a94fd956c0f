"""An atlas being made: named pictures packed into PNG pages, its listing turned into
"descriptor.xml" by the project's own descriptor writer (tools/atlas_descriptor)."""
import os
import shutil
import subprocess
import tempfile

import cairo

from . import packer
from .pngopt import optimise_png


class Atlas:
    def __init__(self, folder, comment):
        self.folder = folder  # relative to the repository, e.g. data/gui/cursor
        self.comment = comment
        self.images = {}  # lower-case name -> (name, alias, surface)

    def add(self, name, image, alias=None):
        """Adds a picture; the alias defaults to the name without ".png" (none for a bare name)."""
        if " " in name or not name:
            raise ValueError(f"bad image name {name!r}")
        if image.get_width() <= 0 or image.get_height() <= 0:
            raise ValueError(f"{name}: empty picture")
        key = name.lower()
        if key in self.images:
            raise ValueError(f"{self.folder}: {name} added twice")
        if alias is None:
            alias = name[:-4] if name.lower().endswith(".png") else "-"
        self.images[key] = (name, alias, image)

    def add_folder(self, folder):
        """Adds every PNG of the folder, if there is one, under its file name; a name this atlas
        already draws is an error."""
        if not os.path.isdir(folder):
            return
        for file_name in sorted(os.listdir(folder)):
            if file_name.lower().endswith(".png"):
                self.add(file_name, cairo.ImageSurface.create_from_png(os.path.join(folder, file_name)))

    def has(self, name):
        return name.lower() in self.images

    def write(self, root, descriptor_tool):
        if not self.images:
            raise ValueError(f"{self.folder}: no pictures")
        target = os.path.join(root, self.folder)
        if os.path.isdir(target):
            shutil.rmtree(target)
        os.makedirs(target)
        sizes = [(key, img.get_width(), img.get_height()) for key, (_, _, img) in self.images.items()]
        placements, pages = packer.pack(sizes)
        page_images = []
        for width, height in pages:
            image = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
            page_images.append((image, cairo.Context(image)))
        for p in placements:
            _, ctx = page_images[p.page]
            ctx.set_operator(cairo.OPERATOR_SOURCE)
            ctx.set_source_surface(self.images[p.key][2], p.x, p.y)
            ctx.rectangle(p.x, p.y, p.width, p.height)
            ctx.fill()
        digits = 1 if len(pages) <= 10 else (2 if len(pages) <= 100 else 3)
        for index, (image, _) in enumerate(page_images):
            path = os.path.join(target, f"page{index:0{digits}d}.png")
            image.write_to_png(path)
            optimise_png(path)
        lines = ["pages page png", f"comment {self.comment}"]
        for p in sorted(placements, key=lambda p: p.key):
            name, alias, _ = self.images[p.key]
            lines.append(f"image {name} {p.width} {p.height} {alias}")
            lines.append(f"part {p.page} {p.x} {p.y} {p.width} {p.height}")
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False, encoding="utf-8") as listing:
            listing.write("\n".join(lines) + "\n")
        try:
            subprocess.run([descriptor_tool, listing.name, os.path.join(target, "descriptor.xml")], check=True)
        finally:
            os.unlink(listing.name)
        return target
