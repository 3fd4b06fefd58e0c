#!/usr/bin/env python3
"""Checks that the folders of src/ are the layers.

src/core builds dialmap_core and src/gui builds dialmap_ui. Each of the two lists its folders in
its CMakeLists.txt (`foreach(dir ...)`) from the bottom up; a file may include headers of its own
folder and of folders listed before it, never of a folder listed after it. A core file never
includes a gui header, nor one of directory/ (the LDAP library, which keeps the core on Qt Core).
tools/, device/ and directory/ use core/ (and the communication library) only.
The folder graph must have no cycle (which the order already implies; the cycle is named when
there is one, to show where to cut).

Usage: check-layers.py [ROOT]   exit 0 when every include keeps the layers, 1 otherwise.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"|<header>([^<]+)</header>', re.M)
FOREACH = re.compile(r'foreach\(dir\s+([^)]*)\)')


def folder_order(root, layer):
    text = open(os.path.join(root, 'src', layer, 'CMakeLists.txt'), encoding='utf-8').read()
    match = FOREACH.search(text)
    if not match:
        sys.exit(f'src/{layer}/CMakeLists.txt: no foreach(dir ...) list of folders')
    return [f'{layer}/{d}' for d in match.group(1).split()]


def folder_of(path, folders):
    """The listed folder a path below src/ belongs to (the longest that matches)."""
    best = None
    for f in folders:
        if path == f or path.startswith(f + '/'):
            if best is None or len(f) > len(best):
                best = f
    return best


def source_files(top):
    for dirpath, _, names in os.walk(top):
        for name in names:
            if name.endswith(('.h', '.cpp', '.ui')):
                yield os.path.join(dirpath, name)


def includes(path):
    text = open(path, encoding='utf-8', errors='replace').read()
    return [quoted or header for quoted, header in INCLUDE.findall(text)]


def find_cycle(edges):
    """A cycle in the folder graph as a list of folders, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), '..'))
    order = folder_order(root, 'core') + folder_order(root, 'gui')
    rank = {f: i for i, f in enumerate(order)}
    src = os.path.join(root, 'src')
    faults = []
    edges = {}
    for path in source_files(src):
        rel = os.path.relpath(path, src)
        own = folder_of(os.path.dirname(rel), order)
        if own is None:
            if rel.startswith(('core/', 'gui/')):
                faults.append(f'src/{rel}: folder not listed in src/{rel.split("/")[0]}/CMakeLists.txt')
            continue
        for inc in includes(path):
            if own.startswith('core/') and inc.startswith('directory/'):
                faults.append(f'src/{rel}: core file includes the directory header "{inc}"')
            target = folder_of(os.path.dirname(inc), order)
            if target is None or target == own:
                continue
            edges.setdefault(own, set()).add(target)
            if own.startswith('core/') and target.startswith('gui/'):
                faults.append(f'src/{rel}: core file includes the gui header "{inc}"')
            elif rank[target] > rank[own]:
                faults.append(f'src/{rel}: {own} includes "{inc}" of {target}, a folder above it')
    for program in ('tools', 'device', 'directory'):
        for path in source_files(os.path.join(root, program)):
            for inc in includes(path):
                if inc.startswith('gui/'):
                    faults.append(f'{os.path.relpath(path, root)}: includes the gui header "{inc}"')
    cycle = find_cycle(edges)
    if cycle:
        faults.append('folder cycle: ' + ' -> '.join(cycle))
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} layering fault(s); the order is in src/core/CMakeLists.txt and '
              'src/gui/CMakeLists.txt')
        return 1
    print(f'layers: {len(order)} folders, every include goes downwards')
    return 0


if __name__ == '__main__':
    sys.exit(main())
