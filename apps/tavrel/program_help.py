"""What the tavrel program's help says, read from the program itself: its commands, each
command's help text and options. The man page and the shell completion are made from it, so
they say what the help says."""
import re
import subprocess

IDENTIFIER = re.compile(r"\b([a-z]{1,3}[A-Z][A-Za-z0-9]+)\b")


def run(tavrel, *args):
    return subprocess.run([tavrel, *args], capture_output=True, text=True, check=True).stdout


def commands(tavrel):
    listing = run(tavrel, "--help").split("SUBCOMMANDS:")[-1]
    return re.findall(r"^  ([a-z][a-z-]+)\s", listing, re.M)


class Option:
    def __init__(self, names, value_name):
        self.names = names  # "-o", "--output"
        self.value_name = value_name  # "FILE", "png|bmp|jpeg", or None for a flag
        self.description = ""

    def values(self):
        """The enumeration the option takes, if it has one: png|bmp|jpeg, or the identifiers
        its description lists (aFrame, tfxShadow)."""
        if self.value_name is None:
            return []
        if "|" in self.value_name:
            return self.value_name.split("|")
        listed = list(dict.fromkeys(IDENTIFIER.findall(self.description)))
        # A plain placeholder (NAME) whose description lists the choices; an example or two in
        # the description of a free value (NAME.PROP=VALUE, C) is no list.
        return listed if re.fullmatch(r"[A-Z]+", self.value_name) and len(listed) > 2 else []


def options(help_text):
    """The options of one help text, from every section but the positionals."""
    found, current, inside = [], None, False
    for line in help_text.splitlines():
        if line.endswith(":") and not line.startswith(" "):
            inside = line != "Positionals:"
            continue
        if not inside or not line.strip():
            continue
        left, _, description = line.strip().partition("  ")
        words = left.split()
        if line.startswith("  -") and re.match(r"^(-[A-Za-z],)?--?[A-Za-z][a-z-]*$", words[0]):
            value = words[1] if len(words) > 1 and not words[1].endswith(":") and \
                words[1] != "REQUIRED" else None
            current = Option(words[0].split(","), value)
            current.description = description.strip()
            found.append(current)
        elif current is not None and line.startswith("    "):
            current.description += " " + line.strip()
        else:
            current = None
    return found
