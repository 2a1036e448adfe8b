"""The rules page's section between its marks, as the game shows it on F1 and as its
own page tells it."""

BEGIN = "<!-- Pravidlá: F1 in the game shows the text from here to the end mark below. -->\n"
END = "<!-- Pravidlá: end -->"


def rule_blocks(rules_page):
    """The section's headings, paragraphs and list items, each on one line, and its
    headings alone."""
    with open(rules_page, encoding="utf-8") as page:
        text = page.read()
    section = text[text.index(BEGIN) + len(BEGIN):text.index(END)]
    blocks = []
    headings = []
    in_block = False
    for line in section.splitlines():
        line = line.strip()
        if not line:
            in_block = False
            continue
        heading = line.startswith("### ")
        item = line.startswith("- ")
        if heading or item or not in_block:
            blocks.append(line[4:] if heading else line[2:] if item else line)
            in_block = not heading
            if heading:
                headings.append(blocks[-1])
        else:
            blocks[-1] += " " + line
    return blocks, headings
