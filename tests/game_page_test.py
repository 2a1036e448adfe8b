#!/usr/bin/python3
"""The game's own page, zarivet.html: a whole HTML document in Slovak whose headings,
paragraphs and list items are, in order and word for word, the blocks of the rules
page's section that F1 shows.

    /usr/bin/python3 game_page_test.py ZARIVET_HTML RULES_PAGE
"""

import os
import sys
from html.parser import HTMLParser

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # nothing written into the source tree
from rules_page import rule_blocks  # noqa: E402

# Elements that have no end tag.
VOID = {"meta", "br", "img", "link"}
BLOCKS = {"h2", "p", "li"}


class Page(HTMLParser):
    """The page's blocks as text, and every tag that was left open or closed twice."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.faults = []
        self.blocks = []
        self.heads = []
        self.language = None
        self.title = ""
        self.text = None

    def handle_starttag(self, tag, attrs):
        if tag == "html":
            self.language = dict(attrs).get("lang")
        if tag in VOID:
            return
        self.open.append(tag)
        if tag in BLOCKS:
            self.text = ""

    def handle_endtag(self, tag):
        if not self.open or self.open[-1] != tag:
            self.faults.append(f"</{tag}> closes {self.open[-1:] or 'nothing'}")
            return
        self.open.pop()
        if tag in BLOCKS and self.text is not None:
            self.blocks.append(self.text)
            if tag == "h2":
                self.heads.append(self.text)
            self.text = None

    def handle_data(self, data):
        if self.open and self.open[-1] == "title":
            self.title += data
        if self.text is not None:
            self.text += data


def main(html_file, rules_file):
    with open(html_file, encoding="utf-8") as page:
        source = page.read()
    parsed = Page()
    parsed.feed(source)
    parsed.close()
    blocks, headings = rule_blocks(rules_file)
    faults = list(parsed.faults)
    if not source.startswith("<!DOCTYPE html>"):
        faults.append("the page does not start with <!DOCTYPE html>")
    if parsed.open:
        faults.append(f"left open: {parsed.open}")
    if parsed.language != "sk":
        faults.append(f"the page's language is {parsed.language!r}, not 'sk'")
    if "Pravidlá" not in parsed.title:
        faults.append(f"the title {parsed.title!r} does not name the rules")
    # The page's own introduction comes first; the rules follow it whole.
    shown = parsed.blocks[len(parsed.blocks) - len(blocks):]
    for number, (expected, seen) in enumerate(zip(blocks, shown)):
        if expected.replace("`", "").replace("**", "") != seen:
            faults.append(f"block {number + 1}: {seen!r}, not {expected!r}")
            break
    if len(parsed.blocks) < len(blocks):
        faults.append(f"{len(parsed.blocks)} blocks on the page, the rules have {len(blocks)}")
    if parsed.heads != headings:
        faults.append(f"headings {parsed.heads}, not {headings}")
    for fault in faults:
        print("FAILED:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
