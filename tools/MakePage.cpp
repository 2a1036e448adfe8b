// Makes the game's own page, zarivet.html, from the rules page's section between its
// marks: the text F1 shows, so that the page and the game say the same. The section
// is plain Markdown of headings, paragraphs and lists with `code` and **bold**, and
// nothing else is understood.
//
//     zarivet_page <rules page> <zarivet.html>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Matched byte for byte with its newline, so the section starts at the beginning of a line. A page
// where this mark is worded differently makes main stop with an error.
const std::string BeginMark =
    "<!-- Pravidlá: F1 in the game shows the text from here to the end mark below. -->\n";
const std::string EndMark = "<!-- Pravidlá: end -->";

// Each input character is looked at once, so the ampersand of an entity just written is not
// escaped again: a<b becomes a&lt;b.
std::string Escaped(const std::string& Text) {
    std::string Out;
    for (const char Character : Text) {
        switch (Character) {
        case '&':
            Out += "&amp;";
            break;
        case '<':
            Out += "&lt;";
            break;
        case '>':
            Out += "&gt;";
            break;
        case '"':
            Out += "&quot;";
            break;
        default:
            Out += Character;
        }
    }
    return Out;
}

// `code` and **bold**; a mark without its partner stays as it is.
std::string Inline(const std::string& Text) {
    std::string Out;
    std::size_t At = 0;
    while (At < Text.size()) {
        const bool Code = Text[At] == '`';
        // On the last character compare sees only that one, so a lone star at the end is not taken
        // for bold.
        const bool Bold = Text.compare(At, 2, "**") == 0;
        if (Code || Bold) {
            const std::string Mark = Code ? "`" : "**";
            const std::size_t Close = Text.find(Mark, At + Mark.size());
            if (Close != std::string::npos) {
                const std::string Tag = Code ? "code" : "strong";
                const std::string Inner = Text.substr(At + Mark.size(), Close - At - Mark.size());
                // Code is only escaped, so stars inside it stay stars. Bold goes through Inline
                // again, so **a `b`** gives a code element within the strong one; the recursion
                // ends because Inner is always shorter than Text.
                Out += "<" + Tag + ">" + (Code ? Escaped(Inner) : Inline(Inner)) + "</" + Tag + ">";
                At = Close + Mark.size();
                continue;
            }
        }
        // Going byte by byte is harmless to UTF-8 letters, since Escaped changes ASCII characters
        // only.
        Out += Escaped(std::string(1, Text[At]));
        ++At;
    }
    return Out;
}

// Empty when a mark is absent or the end mark comes first, which main treats as an error. The
// marks cannot overlap, as the first ends in a newline the second lacks, so the length below does
// not wrap around.
std::string Section(const std::string& Page) {
    const std::size_t Begin = Page.find(BeginMark);
    const std::size_t End = Page.find(EndMark);
    if (Begin == std::string::npos || End == std::string::npos || End < Begin)
        return {};
    return Page.substr(Begin + BeginMark.size(), End - Begin - BeginMark.size());
}

// The blocks of the section as HTML: a heading, a paragraph, or a list whose items
// may run on over indented lines.
std::string Body(const std::string& Markdown) {
    std::ostringstream Out;
    std::string Paragraph;
    std::vector<std::string> Items;
    // Writes out the open block and resets it. At most one of Paragraph and Items is filled at a
    // time, so their order here does not matter.
    const auto Flush = [&] {
        if (!Paragraph.empty())
            Out << "<p>" << Inline(Paragraph) << "</p>\n";
        Paragraph.clear();
        if (!Items.empty()) {
            Out << "<ul>\n";
            for (const std::string& Item : Items)
                Out << "<li>" << Inline(Item) << "</li>\n";
            Out << "</ul>\n";
        }
        Items.clear();
    };
    std::istringstream Lines(Markdown);
    for (std::string Line; std::getline(Lines, Line);) {
        const std::size_t Indent = Line.find_first_not_of(' ');
        // Empty or holding only spaces: the line ends the open block.
        if (Indent == std::string::npos) {
            Flush();
            continue;
        }
        const std::string Text = Line.substr(Indent);
        if (Indent == 0 && Text.starts_with("### ")) {
            Flush();
            Out << "<h2>" << Inline(Text.substr(4)) << "</h2>\n";
        } else if (Indent == 0 && Text.starts_with("- ")) {
            // Flushing before every item would put each one in a list of its own; only an open
            // paragraph has to be closed.
            if (!Paragraph.empty())
                Flush();
            Items.push_back(Text.substr(2));
        } else if (!Items.empty()) {
            // The indent is not checked: after an item, an unindented line joins it too, until a
            // blank line or a heading.
            Items.back() += " " + Text;
        } else {
            Paragraph += (Paragraph.empty() ? "" : " ") + Text;
        }
    }
    // The last block may have no blank line after it and would be lost without this.
    Flush();
    return Out.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zarivet_page <rules page> <zarivet.html>\n";
        return 2;
    }
    std::ifstream In(argv[1]);
    std::stringstream Whole;
    Whole << In.rdbuf();
    const std::string Rules = Section(Whole.str());
    // Tested before the output is opened, so a bad rules page leaves an existing zarivet.html as
    // it was.
    if (!In || Rules.empty()) {
        std::cerr << "zarivet_page: " << argv[1] << " has no section between the rules' marks\n";
        return 1;
    }
    std::ofstream Out(argv[2], std::ios::binary);
    Out << "<!DOCTYPE html>\n"
           "<html lang=\"sk\">\n"
           "<head>\n"
           "<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>Zarivet — Pravidlá</title>\n"
           "<style>\n"
           "body { font-family: sans-serif; max-width: 46em; margin: 2em auto; padding: 0 1em;"
           " line-height: 1.5; color: #222; background: #fdfaf3; }\n"
           "h1 { color: #5b3a1a; } h2 { color: #5b3a1a; margin-top: 1.6em; }\n"
           "code { background: #eee4d0; padding: 0 .2em; }\n"
           "</style>\n"
           "</head>\n"
           "<body>\n"
           "<h1>Zarivet — Pravidlá</h1>\n"
           "<p>Backgammon pre dvoch hráčov pri jednom počítači. Toto sú pravidlá tak, ako ich hra"
           " hrá; v hre ich ukáže F1.</p>\n"
        << Body(Rules) << "</body>\n</html>\n";
    // Closing writes out what is still buffered, so the test after it also catches a failure of
    // that last write.
    Out.close();
    if (!Out) {
        std::cerr << "zarivet_page: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
