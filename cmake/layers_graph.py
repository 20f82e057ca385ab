#!/usr/bin/env python3
"""Draws the components of the build and their links, as the build checks them, for docs/architecture.md.

    layers_graph.py GRAPH                  prints the picture's source (a mermaid flowchart)
    layers_graph.py GRAPH --write PAGE     puts it into the page, between the markers
    layers_graph.py GRAPH --check PAGE     fails when the page's picture is not the build's

GRAPH is the build's layers/components.txt (cmake/Layers.cmake): lines "layer <name>
<layers it may link>...", "component <name> <layer>" and "link <component> <component>".
A link that others imply (A links B, B links C: A's link to C) is left out of the picture;
the build allows what the links pass on.
"""

import difflib
import sys

BEGIN = "<!-- components: drawn by cmake/layers_graph.py from the build; do not edit -->"
END = "<!-- end of components -->"


def read_graph(path):
    layers, components, links = [], {}, {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            words = line.rstrip("\n").split("\t")
            if words[0] == "layer":
                layers.append((words[1], words[2:]))
            elif words[0] == "component":
                components[words[1]] = words[2]
                links.setdefault(words[1], set())
            elif words[0] == "link":
                links.setdefault(words[1], set()).add(words[2])
    return layers, components, links


def reachable(links, start):
    seen, pending = set(), list(links.get(start, ()))
    while pending:
        node = pending.pop()
        if node not in seen:
            seen.add(node)
            pending.extend(links.get(node, ()))
    return seen


def implied(links, source, target):
    """Whether source reaches target through another of its links."""
    return any(target in reachable(links, other) for other in links[source] if other != target)


def picture(graph_path):
    layers, components, links = read_graph(graph_path)
    out = ["```mermaid", "flowchart TD"]
    for layer, may_link in layers:
        members = sorted(name for name, of in components.items() if of == layer)
        if not members:
            continue
        others = [other for other in may_link if other != layer]
        title = f"{layer}: links {', '.join(others)}" if others else layer
        out.append(f'  subgraph {layer}["{title}"]')
        out.extend(f"    {name}" for name in members)
        out.append("  end")
    for source in sorted(links):
        for target in sorted(links[source]):
            if not implied(links, source, target):
                out.append(f"  {source} --> {target}")
    out.append("```")
    return "\n".join(out) + "\n"


def split_page(page_path):
    with open(page_path, encoding="utf-8") as page:
        text = page.read()
    start, end = text.find(BEGIN), text.find(END)
    if start < 0 or end < start:
        raise SystemExit(f"{page_path}: no picture between the lines\n  {BEGIN}\n  {END}")
    start += len(BEGIN) + 1
    return text[:start], text[start:end], text[end:]


def main(arguments):
    if len(arguments) == 1:
        sys.stdout.write(picture(arguments[0]))
        return 0
    if len(arguments) != 3 or arguments[1] not in ("--write", "--check"):
        raise SystemExit(__doc__.strip().splitlines()[2])
    graph_path, mode, page_path = arguments
    drawn = picture(graph_path)
    before, shown, after = split_page(page_path)
    if mode == "--write":
        with open(page_path, "w", encoding="utf-8") as page:
            page.write(before + drawn + after)
        return 0
    if shown == drawn:
        return 0
    sys.stderr.write(f"{page_path}: the picture of the components is not the build's:\n")
    sys.stderr.writelines(difflib.unified_diff(shown.splitlines(True), drawn.splitlines(True), "page", "build"))
    sys.stderr.write(f"Draw it again: python3 cmake/layers_graph.py {graph_path} --write {page_path}\n")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
