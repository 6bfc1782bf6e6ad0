#!/usr/bin/env python3
"""Prints a Gramps tree (a .gramps file) as sorted lines a test compares with what the sheet held:
each person by first name; each family as father+mother ("?" for one missing) with its children;
each event of a person or family with its date, place and cited sources; each source with its text.
Usage: gramps_tree.py FILE.gramps"""
import gzip
import sys
import xml.etree.ElementTree as ET


def local(tag):
    return tag.rsplit("}", 1)[-1]


def main(path):
    with gzip.open(path) as f:
        root = ET.parse(f).getroot()
    by_handle = {}
    for element in root.iter():
        handle = element.get("handle")
        if handle:
            by_handle[handle] = element

    def child(element, name):
        for c in element:
            if local(c.tag) == name:
                return c
        return None

    def text(element, name):
        c = child(element, name) if element is not None else None
        return c.text or "" if c is not None else ""

    def links(element, name):
        return [c.get("hlink") for c in element if local(c.tag) == name]

    def first(handle):
        name = child(by_handle[handle], "name")
        return text(name, "first")

    def events(owner, element):
        for event_handle in links(element, "eventref"):
            event = by_handle[event_handle]
            line = owner + " " + text(event, "type")
            for c in event:
                if local(c.tag) in ("dateval", "daterange", "datespan", "datestr"):
                    line += " " + local(c.tag) + "".join(' %s="%s"' % kv for kv in c.attrib.items())
            for place in links(event, "place"):
                line += " @" + text(by_handle[place], "ptitle")
            for citation in links(event, "citationref"):
                for source in links(by_handle[citation], "sourceref"):
                    line += " source: " + text(by_handle[source], "stitle")
            lines.append(line)

    lines = []
    for person in root.iter():
        if local(person.tag) != "person":
            continue
        given = first(person.get("handle"))
        lines.append("person " + given)
        events(given, person)
    for family in root.iter():
        if local(family.tag) != "family":
            continue
        partners = []
        for role in ("father", "mother"):
            partner = child(family, role)
            partners.append(first(partner.get("hlink")) if partner is not None else "?")
        children = ", ".join(first(c) for c in links(family, "childref"))
        couple = "+".join(partners)
        lines.append("family " + couple + ":" + (" " + children if children else ""))
        events(couple, family)
    for source in root.iter():
        if local(source.tag) != "source":
            continue
        line = "source " + text(source, "stitle")
        for note in links(source, "noteref"):
            line += " text: " + text(by_handle[note], "text")
        lines.append(line)
    for line in sorted(lines):
        print(line.replace("\n", "|"))


if __name__ == "__main__":
    main(sys.argv[1])
