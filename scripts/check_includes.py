#!/usr/bin/env python3
"""Checks every #include under src/ against the module table of docs/architecture.md.

    scripts/check_includes.py [ROOT]      (ROOT: the source tree, default: this script's tree)

The table's rows name a module, what it depends on and what it holds. A module may include its
own headers and those of every module it depends on, directly or through others (CMake links
dependencies on). Beyond the table, two layer rules hold whatever the table says: engine code
(core_*) never includes game or platform code, and game code never includes platform code.
Libraries named in the table (Bullet, SDL2, ...) are checked the same way by their headers.

Prints one line per include that breaks a rule, as `file:line: what is wrong`, and exits 1;
exits 0 when every include keeps the table, 2 when the table cannot be read or names what
this script does not know (so a row that is mistyped is noticed, not skipped).
"""

import re
import sys
from pathlib import Path

# Words of the "depends on" column that stand for groups of modules.
ENGINE_WORDS = {"engine", "the engine"}
GAME_SIDE_WORDS = {"everything game-side"}
EVERYTHING_WORDS = {"everything"}
NOTHING_WORDS = {"—", "-", ""}

# The libraries the table may name, by the headers that belong to them.
LIBRARY_HEADERS = {
    "nlohmann-json": [r"nlohmann/"],
    "Bullet": [r"bt\w*\.h$", r"Bullet\w*/", r"LinearMath/"],
    "Recast/Detour": [r"Recast\w*\.h$", r"Detour\w*\.h$", r"DebugDraw\.h$", r"recastnavigation/"],
    "SDL2": [r"SDL\w*\.h$", r"SDL2/"],
    "epoxy": [r"epoxy/"],
    "Dear ImGui": [r"imgui\w*\.h$", r"backends/imgui_impl_"],
    "stb": [r"stb_\w+\.h$", r"stb/"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


class TableError(Exception):
    """The module table is missing or says something this check cannot follow."""


def module_folder(module):
    """The folder under src/ that holds a module: core_math is core/math, analytics is analytics."""
    for layer in ("core", "platform"):
        if module.startswith(layer + "_"):
            return layer + "/" + module[len(layer) + 1:]
    return module


def layer_of(module):
    if module.startswith("core_"):
        return "engine"
    if module.startswith("platform_"):
        return "platform"
    if module == "app":
        return "program"
    return "game"


def read_table(architecture):
    """{module: [words of its "depends on" cell]} from the table under "Modules and dependencies"."""
    try:
        text = architecture.read_text(encoding="utf-8")
    except OSError as error:
        raise TableError(f"{architecture}: cannot read the module table ({error.strerror})")
    rows = {}
    in_table = False
    for number, line in enumerate(text.splitlines(), 1):
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")] if line.startswith("|") else None
        if cells and [c.lower() for c in cells[:2]] == ["module", "depends on"]:
            in_table = True
            continue
        if not in_table:
            continue
        if cells is None:
            break
        if set(cells[0]) <= set("-: "):
            continue  # the line under the header
        modules = re.findall(r"`([a-z_]+)`", cells[0])
        if not modules or len(cells) < 2:
            raise TableError(f"{architecture}:{number}: a row of the module table names no module")
        words = [w.strip() for w in re.split(r",| and ", cells[1])]
        for module in modules:
            rows[module] = [w for w in words if w not in NOTHING_WORDS]
    if not rows:
        raise TableError(f"{architecture}: no module table (a table headed | module | depends on |)")
    return rows


def resolve(rows):
    """{module: (modules it may include, libraries it may include)}, following dependencies."""
    engine = {m for m in rows if layer_of(m) == "engine"}
    game = {m for m in rows if layer_of(m) == "game"}
    direct = {}
    for module, words in rows.items():
        modules, libraries = set(), set()
        for word in words:
            if word in ENGINE_WORDS:
                modules |= engine
            elif word in GAME_SIDE_WORDS:
                modules |= game | engine
            elif word in EVERYTHING_WORDS:
                modules |= set(rows)
            elif word in LIBRARY_HEADERS:
                libraries.add(word)
            elif "core_" + word in rows:
                modules.add("core_" + word)
            elif word in rows:
                modules.add(word)
            else:
                raise TableError(f"the module table says {module} depends on \"{word}\", which is no module "
                                 f"or library this check knows")
        direct[module] = (modules - {module}, libraries)
    allowed = {}
    for module in rows:
        modules, libraries, todo = set(), set(), [module]
        while todo:
            for dependency in direct[todo.pop()][0]:
                if dependency not in modules:
                    modules.add(dependency)
                    todo.append(dependency)
        for m in modules | {module}:
            libraries |= direct[m][1]
        allowed[module] = (modules | {module}, libraries)
    return allowed


def owner(path, folders):
    """The module whose folder holds `path` (relative to src/), the longest match first."""
    for folder, module in folders:
        if path == folder or path.startswith(folder + "/"):
            return module
    return None


def library_of(header):
    for library, patterns in LIBRARY_HEADERS.items():
        if any(re.search(p, header) for p in patterns):
            return library
    return None


def check(root):
    """The problems found, as `file:line: what is wrong` lines."""
    src = root / "src"
    rows = read_table(root / "docs" / "architecture.md")
    allowed = resolve(rows)
    folders = sorted(((module_folder(m), m) for m in rows), key=lambda fm: -len(fm[0]))
    problems = []

    # Every folder with sources is a module of the table.
    unlisted = set()
    for path in sorted(src.rglob("*")):
        if path.is_file() and path.suffix in SOURCE_SUFFIXES:
            parts = path.relative_to(src).parts
            if owner("/".join(parts), folders) is None:
                nested = parts[0] in ("core", "platform") and len(parts) > 2
                unlisted.add("src/" + "/".join(parts[:2] if nested else parts[:1]) if len(parts) > 1 else "src")
    if unlisted:
        return [f"{folder}: sources in a folder that has no row in the module table of docs/architecture.md"
                for folder in sorted(unlisted)]

    for path in sorted(src.rglob("*")):
        if not (path.is_file() and path.suffix in SOURCE_SUFFIXES):
            continue
        relative = path.relative_to(src).as_posix()
        module = owner(relative, folders)
        modules, libraries = allowed[module]
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(2)
            where = f"src/{relative}:{number}: {module} includes \"{header}\""
            target = owner(header, folders) if match.group(1) == '"' else None
            if target is not None:
                if layer_of(module) == "engine" and layer_of(target) in ("game", "platform", "program"):
                    problems.append(f"{where}: engine code never includes {layer_of(target)} code")
                elif layer_of(module) == "game" and layer_of(target) in ("platform", "program"):
                    problems.append(f"{where}: game code never includes {layer_of(target)} code")
                elif target not in modules:
                    problems.append(f"{where}: the module table does not let {module} depend on {target}")
                continue
            library = library_of(header)
            if library is not None and library not in libraries:
                problems.append(f"{where}: the module table does not let {module} use {library}")
    return problems


def main(argv):
    root = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parent.parent
    try:
        problems = check(root)
    except TableError as error:
        print(f"check_includes: {error}", file=sys.stderr)
        return 2
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
