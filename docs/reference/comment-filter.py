#!/usr/bin/env python3
"""Reads a header and writes it with its plain comments as documentation comments, so the
reference is built from the comments as they are written: the comment at the top of the file
describes the file, a comment block right above a declaration describes it, and a comment after
a member on its line describes that member. Comment blocks followed by a blank line stay plain
(they head a group of declarations)."""
import re
import sys

LINE_COMMENT = re.compile(r"^(\s*)//(?!/)\s?(.*)$")
TRAILING_COMMENT = re.compile(r"^(\s*[^\s/].*?)\s+//(?!/)\s?(.*)$")


def document(lines):
    out = []
    seen_code = False
    i = 0
    while i < len(lines):
        match = LINE_COMMENT.match(lines[i])
        if not match:
            line = lines[i]
            stripped = line.strip()
            if stripped and not stripped.startswith("#"):
                seen_code = True
            trailing = TRAILING_COMMENT.match(line)
            if trailing and '"' not in line and not stripped.startswith("#"):
                line = f"{trailing.group(1)} ///< {trailing.group(2)}\n"
            out.append(line)
            i += 1
            continue
        block = []
        while i < len(lines) and LINE_COMMENT.match(lines[i]):
            block.append(LINE_COMMENT.match(lines[i]))
            i += 1
        following = lines[i].strip() if i < len(lines) else ""
        if not seen_code and not any(l.strip() and not l.strip().startswith(("#", "//"))
                                     for l in out):
            out.append("/// @file\n")
            out.extend(f"/// {m.group(2)}\n" for m in block)
        elif following and not following.startswith(("#", "}", "public:", "private:",
                                                      "protected:")):
            out.extend(f"{m.group(1)}/// {m.group(2)}\n" for m in block)
        else:
            out.extend(f"{m.group(1)}// {m.group(2)}\n" for m in block)
    return out


with open(sys.argv[1], encoding="utf-8") as header:
    sys.stdout.write("".join(document(header.readlines())))
