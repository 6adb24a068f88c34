#!/usr/bin/env python3
"""Reads a header and writes it with its plain comments as documentation comments, so the
reference is built from the comments as they are written: the comment at the top of the file
describes the file (and, when it starts "TName: ...", the class TName too), a comment block right
above a declaration describes it, and a comment after a member on its line describes that member.
Comment blocks followed by a blank line stay plain (they head a group of declarations). Each
header's declarations join one of two groups: what an application uses, or the internals."""
import re
import sys

LINE_COMMENT = re.compile(r"^(\s*)//(?!/)\s?(.*)$")
TRAILING_COMMENT = re.compile(r"^(\s*[^\s/].*?)\s+//(?!/)\s?(.*)$")
# Doxygen reads "#word" as a link and "@word" as a command; the comments mean neither.
LITERAL_MARKS = re.compile(r"(?<![`\w\\])([#@])(?=\w)")
CLASS_DEFINITION = re.compile(r"^(?:class|struct)\s+(T\w+)\b(?!.*;\s*$)")
NAMESPACE_START = re.compile(r"^namespace \w+ \{")
NAMESPACE_END = re.compile(r"^\} // namespace \w+")
NAMED_CLASS = re.compile(r"^(T\w+): ")

# The headers of what an application uses; every other header is internals.
APPLICATION = {
    "Channels/Aligns.h", "Channels/Channel.h", "Channels/ChannelError.h", "Channels/Channels.h",
    "Channels/RGBChannel.h", "Host/FormLoader.h", "Host/HeadlessRender.h", "Host/RenderStep.h",
    "Host/SetStep.h", "Host/WindowRun.h", "Tavrel/ButtonLayer.h", "Tavrel/ImageLayer.h",
    "Tavrel/Layer.h", "Tavrel/Tavrel.h", "Tavrel/Unit.h", "Platform/Backends/HeadlessBackend.h",
    "Platform/Classes/Component.h", "Platform/Controls/Control.h", "Platform/Controls/Form.h",
    "Platform/Controls/WinControl.h", "Platform/Core/Colors.h", "Platform/Core/Geometry.h",
    "Platform/Graphics/Canvas/Font.h", "Platform/Graphics/Pictures/Picture.h", "Platform/Graphics/Codecs/PngEncoder.h",
    "Platform/Graphics/Codecs/PngImage.h",
}


def literal(text):
    return LITERAL_MARKS.sub(r"\\\1", text)


def group_of(path):
    path = path.replace("\\", "/")
    return "application" if any(path.endswith("/" + h) for h in APPLICATION) else "internals"


def document(lines, group):
    out = []
    seen_code = False
    file_comment = []   # the top comment's lines, for the class it names
    named_class = None
    namespaces = []
    i = 0
    while i < len(lines):
        match = LINE_COMMENT.match(lines[i])
        if not match:
            line = lines[i]
            stripped = line.strip()
            if stripped and not stripped.startswith("#"):
                seen_code = True
            definition = CLASS_DEFINITION.match(line)
            if definition and definition.group(1) == named_class:
                if not (out and out[-1].lstrip().startswith("///")):
                    out.extend(f"/// {text}\n" for text in file_comment)
                named_class = None
            trailing = TRAILING_COMMENT.match(line)
            if trailing and '"' not in line and not stripped.startswith("#"):
                line = f"{trailing.group(1)} ///< {literal(trailing.group(2))}\n"
            # The outermost namespace's declarations join the header's group.
            if NAMESPACE_END.match(line) and namespaces and line.split()[-1] == namespaces[-1]:
                namespaces.pop()
                if not namespaces:
                    out.append("/// @}\n")
            out.append(line)
            if NAMESPACE_START.match(line):
                if not namespaces:
                    out.append(f"/// @addtogroup {group}\n/// @{{\n")
                namespaces.append(line.split()[1])
            i += 1
            continue
        block = []
        while i < len(lines) and LINE_COMMENT.match(lines[i]):
            block.append(LINE_COMMENT.match(lines[i]))
            i += 1
        following = lines[i].strip() if i < len(lines) else ""
        if not seen_code and not any(l.strip() and not l.strip().startswith(("#", "//"))
                                     for l in out):
            file_comment = [literal(m.group(2)) for m in block]
            named = NAMED_CLASS.match(block[0].group(2)) if block else None
            named_class = named.group(1) if named else None
            out.append("/// @file\n")
            out.extend(f"/// {text}\n" for text in file_comment)
        elif following and not following.startswith(("#", "}", "public:", "private:",
                                                      "protected:")):
            out.extend(f"{m.group(1)}/// {literal(m.group(2))}\n" for m in block)
        else:
            out.extend(f"{m.group(1)}// {m.group(2)}\n" for m in block)
    return out


with open(sys.argv[1], encoding="utf-8") as header:
    sys.stdout.write("".join(document(header.readlines(), group_of(sys.argv[1]))))
