/*
 * Breaks text greedily: words are joined by single spaces while the measured line fits, and a word
 * that would overflow it starts the next line.
 */
#include "Platform/Gdi/WordWrap.h"

#include <sstream>

namespace Platform {

std::vector<std::string> WrapWords(const std::string& text, double width,
                                   const std::function<double(const std::string&)>& measure)
{
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        // Words are read between white space, a line's closing '\r' included.
        std::istringstream words(paragraph);
        std::string word;
        std::string line;
        while (words >> word) {
            const std::string longer = line.empty() ? word : line + " " + word;
            // The whole joined line is measured, not a sum of words. An empty line takes its first
            // word unmeasured.
            if (!line.empty() && measure(longer) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        // Ends the paragraph; a blank one still gives an empty line.
        lines.push_back(line);
    }
    return lines;
}

} // namespace Platform
