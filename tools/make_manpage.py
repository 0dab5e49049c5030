#!/usr/bin/env python3
"""Writes a program's manual page from the program's own --help and a section of README.md.

The synopsis, the options and the list of commands are what the built program prints for
--help, so the manual can never disagree with it; the prose around them is the README
section that documents the program. Indented blocks in that section are synopses and are
left out: the program's own take their place. For a program with commands (korimo-cli),
each README "### name" subsection follows the usage line --help gives for that command.

    make_manpage.py --program PATH --readme README.md --section TITLE --version V \
                    --see-also NAME [--commands] [--check] [--output FILE]

--check only compares the commands of --help with the README subsections and fails when
one of them is missing from the other.
"""
import argparse
import os
import re
import subprocess
import sys


def run_help(program):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    done = subprocess.run([program, "--help"], capture_output=True, env=env, check=True)
    return done.stdout.decode("utf-8")


class Help:
    """The parts of a --help text: usage line, description and titled blocks."""

    def __init__(self, text, name):
        self.synopsis = ""
        self.description = []
        self.blocks = []  # (title, [lines])
        block = None
        for line in text.splitlines():
            usage = re.match(r"^[Uu]sage: (\S+)\s*(.*)$", line)
            if usage and not self.synopsis:
                self.synopsis = usage.group(2)
            elif re.match(r"^\S.*:$", line):
                block = (line[:-1], [])
                self.blocks.append(block)
            elif not line.strip():
                if block and block[1]:
                    block = None
            elif block is not None:
                block[1].append(line)
            else:
                self.description.append(line.strip())
        self.name = name


def split_entries(lines):
    """Option-style entries: a term, two or more blanks, its text; deeper lines continue it."""
    entries = []
    for line in lines:
        m = re.match(r"^\s{1,4}(\S.*?)(?:\s{2,}(\S.*))?$", line)
        if m and not (entries and len(line) - len(line.lstrip()) > 4):
            entries.append([m.group(1), m.group(2) or ""])
        elif entries:
            entries[-1][1] += " " + line.strip()
    return entries


def roff_escape(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return text


def inline(text):
    """Markdown inline markup to roff: code and strong text in bold."""
    out = []
    for i, part in enumerate(re.split(r"(`[^`]*`|\*\*[^*]+\*\*)", text)):
        if part.startswith("`") and part.endswith("`") and len(part) >= 2:
            out.append("\\fB" + roff_escape(part[1:-1]) + "\\fR")
        elif part.startswith("**") and part.endswith("**") and len(part) >= 4:
            out.append("\\fB" + roff_escape(part[2:-2]) + "\\fR")
        else:
            out.append(roff_escape(part))
    return "".join(out)


def text_line(line):
    line = inline(line)
    # A line may not begin with a control character.
    return "\\&" + line if line.startswith((".", "'")) else line


def readme_section(path, title):
    """Lines of the README's "## title" section, without its heading."""
    lines = open(path, encoding="utf-8").read().splitlines()
    start = next((i for i, l in enumerate(lines) if l.strip() == "## " + title), None)
    if start is None:
        sys.exit(f"make_manpage: README has no section '## {title}'")
    end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith("## ")), len(lines))
    return lines[start + 1 : end]


def subsections(lines):
    """Splits at "### name": the lines before the first, then (name, lines) pairs."""
    intro, parts, current = [], [], None
    for line in lines:
        m = re.match(r"^### (\S+)", line)
        if m:
            current = (m.group(1), [])
            parts.append(current)
        elif current:
            current[1].append(line)
        else:
            intro.append(line)
    return intro, parts


def prose(lines):
    """Markdown paragraphs and bullets to roff; indented blocks (synopses) are dropped."""
    out, in_paragraph = [], False
    for line in lines:
        if not line.strip() or line.startswith("    "):
            in_paragraph = False
            continue
        bullet = re.match(r"^[-*] (.*)$", line)
        if bullet:
            out += [".IP \\(bu 2", text_line(bullet.group(1))]
            in_paragraph = True
            continue
        if not in_paragraph:
            out.append(".PP")
            in_paragraph = True
        out.append(text_line(line.strip()))
    return out


def command_usages(help_):
    for title, lines in help_.blocks:
        if title.lower() == "commands":
            return {line.split()[0]: line.strip() for line in lines if line.strip()}
    return {}


def manual(args, help_):
    name = help_.name
    summary = " ".join(help_.description) or name
    out = [
        '.\\" -*- coding: UTF-8 -*-',
        f'.TH {roff_escape(name.upper())} 1 "" "JPEG Korimo {args.version}" "User Commands"',
        ".nh",  # paths and options are not to be hyphenated
        ".SH NAME",
        f"{roff_escape(name)} \\- {inline(summary)}",
        ".SH SYNOPSIS",
        f".B {roff_escape(name)}",
        inline(help_.synopsis),
    ]
    section = readme_section(args.readme, args.section)
    intro, parts = subsections(section)
    out += [".SH DESCRIPTION"] + prose(intro if args.commands else section)
    for title, lines in help_.blocks:
        if args.commands and title.lower() == "commands":
            continue
        out.append(".SH " + roff_escape(title.upper()))
        for term, text in split_entries(lines):
            out += [".TP", "\\fB" + roff_escape(term) + "\\fR", inline(text)]
    if args.commands:
        usages = command_usages(help_)
        documented = dict(parts)
        out.append(".SH COMMANDS")
        order = [n for n, _ in parts if n in usages] + [n for n in usages if n not in documented]
        for command in order:
            out += [".SS " + roff_escape(command), ".PP",
                    "\\fB" + roff_escape(name) + "\\fR " + roff_escape(usages[command])]
            out += prose(documented.get(command, []))
    out += [".SH SEE ALSO"]
    out += [f".BR {roff_escape(other)} (1)" + ("," if i + 1 < len(args.see_also) else "")
            for i, other in enumerate(args.see_also)]
    return "\n".join(out) + "\n"


def check(args, help_):
    usages = command_usages(help_)
    _, parts = subsections(readme_section(args.readme, args.section))
    documented = {n for n, _ in parts}
    faults = [f"'{c}' is a command of {help_.name} but has no README subsection"
              for c in usages if c not in documented]
    faults += [f"README documents '{c}', which {help_.name} --help does not list"
               for c in sorted(documented) if c not in usages]
    for fault in faults:
        print("make_manpage: " + fault, file=sys.stderr)
    return 1 if faults else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--readme", required=True)
    parser.add_argument("--section", required=True)
    parser.add_argument("--version", default="")
    parser.add_argument("--see-also", action="append", default=[])
    parser.add_argument("--commands", action="store_true")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--output")
    args = parser.parse_args()

    help_ = Help(run_help(args.program), os.path.basename(args.program))
    if args.check:
        return check(args, help_)
    text = manual(args, help_)
    if args.output:
        with open(args.output, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
