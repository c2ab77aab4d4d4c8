/*
 * Runs a modal chooser for one call, from creating its window to the user's answer. Messages reach
 * the click, key and character handlers, which change the state they share (folder, entries, name
 * line, selection, scroll) and redraw; painting only reads that state. Painting and hit testing
 * take the button rectangles from the same functions, so the two agree. An answer is stored
 * together with the flag that ends the modal loop, and a loop that ends with no answer stored
 * counts as cancelled. The entries have to be read again whenever the folder or the filter
 * changes.
 */
#include "Platform/Backends/X11/DrawnFileChooser.h"

#include "Platform/Backends/X11/CDrawnMessageBox.h"
#include "Platform/Backends/X11/CDrawnWindow.h"
#include "Platform/Backends/X11/CX11Connection.h"
#include "Platform/Backends/X11/CX11Display.h"
#include "Platform/Backends/X11/X11WorkArea.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Shell/MessageBox.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>
#include <filesystem>
#include <fnmatch.h>
#include <sstream>
#include <system_error>

namespace Platform::X11 {

namespace {

namespace fs = std::filesystem;

// The client area in pixels. Clicks are tested against these constants, so Run has to create a
// window whose client area has exactly this size.
constexpr int Width = 520;
constexpr int Height = 400;
constexpr int ChooserMargin = 10;
constexpr int RowHeight = 26;
constexpr int ListTop = ChooserMargin + RowHeight + 6;
// Leaves two rows below the list, for the name line and the buttons: 400 - 2 * 34 - 10 = 322. With
// ListTop at 42 the list is 280 high, which is 14 whole entries of 20.
constexpr int ListBottom = Height - 2 * (RowHeight + 8) - ChooserMargin;
constexpr int EntryHeight = 20;

// One row of the list. The name is the last path component only and has to be joined to m_folder
// before it is used as a path.
struct CEntry {
    std::string name;
    bool folder;
};

RECT UpButton()
{
    return RECT{ChooserMargin, ChooserMargin, ChooserMargin + 50, ChooserMargin + RowHeight};
}
RECT NameLine()
{
    return RECT{ChooserMargin + 50, ListBottom + 8, Width - ChooserMargin, ListBottom + 8 + RowHeight};
}
RECT FilterButton()
{
    return RECT{ChooserMargin, Height - ChooserMargin - RowHeight, Width - 2 * 90 - 3 * ChooserMargin, Height - ChooserMargin};
}
RECT CancelButton()
{
    // From 326 to 416: 90 wide like the accept button, which starts at 420, and 16 to the right of
    // the filter button's end at 310.
    return RECT{Width - 2 * 90 - 2 * ChooserMargin + 6, Height - ChooserMargin - RowHeight, Width - 90 - ChooserMargin - 4, Height - ChooserMargin};
}
RECT AcceptButton()
{
    return RECT{Width - 90 - ChooserMargin, Height - ChooserMargin - RowHeight, Width - ChooserMargin, Height - ChooserMargin};
}
// Tests a name against patterns separated by semicolons, as in "*.wav; *.aif"; one match is
// enough. The comparison is case-sensitive.
bool Matches(const std::string& patterns, const std::string& name)
{
    std::istringstream list(patterns);
    std::string pattern;
    while (std::getline(list, pattern, ';')) {
        // Drops the spaces after a semicolon. A pattern of spaces alone becomes empty, since
        // erasing up to npos takes the whole string, and is then skipped.
        pattern.erase(0, pattern.find_first_not_of(' '));
        if (!pattern.empty() && ::fnmatch(pattern.c_str(), name.c_str(), 0) == 0)
            return true;
    }
    // No patterns at all means no restriction; a list whose patterns all failed matches nothing.
    return patterns.empty();
}

// The last whole UTF-8 character goes.
void RemoveLastCharacter(std::string& text)
{
    // Continuation bytes have the form 10xxxxxx, so they are removed first and the lead byte after
    // them. For "é" (C3 A9), A9 goes here and C3 below.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

// Whether a pattern names one extension ("*.vst3"), not any name ("*", "*.*").
bool NamesExtension(const std::string& pattern)
{
    // Longer than "*." and without a further wildcard after it: "*.vst3" passes, while "*.*" and
    // "*.v?t" do not.
    return pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0 && pattern.find_first_of("*?[", 2) == std::string::npos;
}

// Lives for one Run. It keeps a reference to the settings, so these have to outlive it.
class CDrawnFileChooser final : public CDrawnWindow {
public:
    explicit CDrawnFileChooser(const CFileDialogSettings& settings) : m_settings(settings)
    {
        // -1 stands for no filters; otherwise the index is forced into the list, so that later
        // code can index with it after checking only for >= 0. With 3 filters, an index of 7
        // becomes 2.
        m_filter = settings.filters.empty() ? -1 : std::clamp(settings.filterIndex, 0, static_cast<int>(settings.filters.size()) - 1);
        std::error_code error;
        // A start folder that is missing or unreadable gives way to the process's current
        // directory. The error_code overloads keep file system errors from throwing here.
        m_folder = !settings.folderPath.empty() && fs::is_directory(settings.folderPath, error)
            ? settings.folderPath
            : fs::current_path(error).string();
        m_name = settings.fileName;
        // The name proposed is selected: typing replaces it.
        m_nameSelected = !m_name.empty();
        // Needs m_folder and m_filter, so it comes after both are set.
        Read();
    }

    // Writes `path` only when the result is kChosen; on failure or cancelling the caller's string
    // stays as it was.
    IFileDialogProvider::EResult Run(std::string& path)
    {
        RECT outer{0, 0, Width, Height};
        const DWORD style = WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
        // Grows the rectangle by the frame and caption, so that the client area comes out as Width
        // by Height. The left and top may become negative, hence the subtractions below.
        AdjustWindowRectEx(&outer, style, false, 0);
        const int outerWidth = outer.right - outer.left;
        const int outerHeight = outer.bottom - outer.top;
        // On the screen, its caption first, as a box is.
        CX11Connection* connection = CX11Display::GetInstance().GetThreadConnection();
        const POINT place = PlaceOverOwner(connection->GetDisplay(), m_settings.owner, outerWidth, outerHeight);
        const std::string title = !m_settings.title.empty() ? m_settings.title
            : m_settings.folder                             ? "Select Folder"
            : m_settings.save                               ? "Save File"
                                                            : "Open File";
        if (!Create(m_settings.owner, style, 0, place.x, place.y, outerWidth, outerHeight, title.c_str()))
            return IFileDialogProvider::kFailed;
        connection->KeepOverOwner(GetWindow(), place);
        connection->TakeKeyboardWhenShown(GetWindow());
        SetFocus(GetWindow());
        RunModal(m_done);
        // Cancel, Escape and closing the window set only m_done, so an empty m_chosen tells them
        // from an answer.
        if (m_chosen.empty())
            return IFileDialogProvider::kCancelled;
        path = m_chosen;
        return IFileDialogProvider::kChosen;
    }

protected:
    void Paint(cairo_t* context, int width, int /*height*/) override
    {
        const RECT up = UpButton();
        DrawButton(context, "Up", up.left, up.top, up.right - up.left, RowHeight, false, false);
        SetColor(context, COLOR_WINDOWTEXT);
        const int folderLeft = up.right + ChooserMargin;
        DrawText(context, ElideStart(context, m_folder, width - ChooserMargin - folderLeft, true), folderLeft,
                 ChooserMargin + RowHeight / 2 + 5, true);

        SetColor(context, COLOR_WINDOW);
        cairo_rectangle(context, ChooserMargin, ListTop, width - 2 * ChooserMargin, ListBottom - ListTop);
        cairo_fill(context);
        // The clip keeps long entry names inside the list. It has to be undone before the name
        // line and the buttons are drawn, as they lie outside it.
        cairo_save(context);
        cairo_rectangle(context, ChooserMargin, ListTop, width - 2 * ChooserMargin, ListBottom - ListTop);
        cairo_clip(context);
        for (std::size_t index = m_scroll; index < m_entries.size(); ++index) {
            // Rows are placed relative to the first visible entry: with m_scroll at 5, entry 7 is
            // drawn at 42 + 2 * 20 = 82.
            const int top = ListTop + static_cast<int>(index - m_scroll) * EntryHeight;
            if (top >= ListBottom)
                break;
            const bool selected = static_cast<int>(index) == m_selected;
            if (selected) {
                SetColor(context, COLOR_HIGHLIGHT);
                cairo_rectangle(context, ChooserMargin, top, width - 2 * ChooserMargin, EntryHeight);
                cairo_fill(context);
            }
            SetColor(context, selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
            const CEntry& entry = m_entries[index];
            DrawText(context, entry.folder ? entry.name + "/" : entry.name, ChooserMargin + 6, top + 14, entry.folder);
        }
        cairo_restore(context);

        const RECT line = NameLine();
        SetColor(context, COLOR_WINDOWTEXT);
        DrawText(context, m_settings.folder ? "Folder:" : "Name:", ChooserMargin, line.top + 17);
        SetColor(context, COLOR_WINDOW);
        cairo_rectangle(context, line.left, line.top, line.right - line.left, RowHeight);
        cairo_fill(context);
        // The caret stays at the end, so a long name shows its end.
        const std::string shownName = ElideStart(context, m_name, line.right - line.left - 10);
        const double textWidth = MeasureText(context, shownName);
        if (m_nameSelected) {
            SetColor(context, COLOR_HIGHLIGHT);
            cairo_rectangle(context, line.left + 3, line.top + 4, textWidth + 2, RowHeight - 8);
            cairo_fill(context);
        }
        SetColor(context, m_nameSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        DrawText(context, shownName, line.left + 4, line.top + 17);
        SetColor(context, COLOR_WINDOWTEXT);
        // The text starts at 4 from the line's left edge, so the caret stands one pixel after its
        // measured end.
        cairo_rectangle(context, line.left + 5 + textWidth, line.top + 5, 1, RowHeight - 10);
        cairo_fill(context);

        const RECT filter = FilterButton();
        // Without filters there is no button, and OnClick ignores its place under the same
        // condition.
        if (m_filter >= 0)
            DrawButton(context, MakeFilterLabel(m_settings.filters[static_cast<std::size_t>(m_filter)]), filter.left,
                       filter.top, filter.right - filter.left, RowHeight, false, false);
        const RECT cancel = CancelButton();
        DrawButton(context, "Cancel", cancel.left, cancel.top, cancel.right - cancel.left, RowHeight, false, false);
        const RECT accept = AcceptButton();
        DrawButton(context, m_settings.save ? "Save" : "Open", accept.left, accept.top, accept.right - accept.left,
                   RowHeight, true, false);
    }

    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        result = 0;
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // The second press of a double click arrives as WM_LBUTTONDBLCLK instead of another
            // WM_LBUTTONDOWN, so both messages go through the same selection code.
            OnClick(PointOfMessage(lParam), message == WM_LBUTTONDBLCLK);
            return true;
        case WM_MOUSEWHEEL:
            // The high word is the signed wheel delta, positive when turned away from the user,
            // which moves the list up. Only its sign counts: each message scrolls three entries.
            Scroll(static_cast<short>(wParam >> 16) > 0 ? -3 : 3);
            return true;
        case WM_KEYDOWN:
            OnKey(wParam);
            return true;
        case WM_CHAR:
            OnCharacter(wParam);
            return true;
        case WM_CLOSE:
            m_done = true;
            return true;
        default:
            return false;
        }
    }

private:
    // Fills the list from m_folder under the current filter. A folder that can't be read gives an
    // empty list, or the entries found before the error. The name line is not touched, so a name
    // proposed for saving survives a change of folder or filter.
    void Read()
    {
        m_entries.clear();
        std::error_code error;
        for (fs::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (name.empty() || name[0] == '.')
                continue;
            std::error_code kind;
            const bool folder = it->is_directory(kind);
            // Folders pass whatever the filter says, so that the user can still go into them; when
            // a folder is being chosen, files are left out altogether.
            if (!folder && (m_settings.folder || (m_filter >= 0 && !Matches(m_settings.filters[static_cast<std::size_t>(m_filter)].second, name))))
                continue;
            m_entries.push_back(CEntry{name, folder});
        }
        std::sort(m_entries.begin(), m_entries.end(), [](const CEntry& a, const CEntry& b) {
            // Names compare by byte value, so "Zebra" comes before "apple".
            return a.folder != b.folder ? a.folder : a.name < b.name;
        });
        // Both values index the old entries and would point at other ones, or past the end, in the
        // new list.
        m_selected = -1;
        m_scroll = 0;
    }

    void Enter(const std::string& folder)
    {
        m_folder = folder;
        Read();
        Redraw();
    }

    void Scroll(int entries)
    {
        // 280 / 20 = 14 entries fit. With 20 entries the last scroll position is 6, so scrolling 3
        // on from 5 stops at 6; with 14 or fewer the list stays at 0.
        const int visible = (ListBottom - ListTop) / EntryHeight;
        const int last = std::max(0, static_cast<int>(m_entries.size()) - visible);
        m_scroll = static_cast<std::size_t>(std::clamp(static_cast<int>(m_scroll) + entries, 0, last));
        Redraw();
    }

    // A folder that the filter names by its extension (a plug-in bundle) is opened as a file is.
    bool IsFileFolder(const std::string& name) const
    {
        // Only opening a file can take a folder as its answer; when saving or choosing folders,
        // folders keep their usual meaning.
        if (m_settings.folder || m_settings.save || m_filter < 0)
            return false;
        std::istringstream list(m_settings.filters[static_cast<std::size_t>(m_filter)].second);
        std::string pattern;
        while (std::getline(list, pattern, ';')) {
            pattern.erase(0, pattern.find_first_not_of(' '));
            // Patterns such as "*" are passed over, since they would make every folder count as a
            // file and none could be entered.
            if (NamesExtension(pattern) && ::fnmatch(pattern.c_str(), name.c_str(), 0) == 0)
                return true;
        }
        return false;
    }

    // Expects -1 or a valid index into m_entries. Besides marking the entry it scrolls just far
    // enough to show it: with m_scroll at 0 and 14 visible rows, selecting entry 14 sets m_scroll
    // to 1.
    void Select(int index)
    {
        m_selected = index;
        const CEntry* entry = index >= 0 ? &m_entries[static_cast<std::size_t>(index)] : nullptr;
        // An ordinary folder is not an answer when a file is wanted, so selecting it leaves the
        // name line alone.
        if (entry != nullptr && (!entry->folder || m_settings.folder || IsFileFolder(entry->name))) {
            m_name = m_entries[static_cast<std::size_t>(index)].name;
            m_nameSelected = true;
        }
        const int visible = (ListBottom - ListTop) / EntryHeight;
        if (index >= 0 && static_cast<std::size_t>(index) < m_scroll)
            m_scroll = static_cast<std::size_t>(index);
        else if (index >= 0 && index >= static_cast<int>(m_scroll) + visible)
            m_scroll = static_cast<std::size_t>(index - visible + 1);
        Redraw();
    }

    void OnClick(POINT point, bool twice)
    {
        if (Contains(UpButton(), point)) {
            // At the root the parent path is the root itself, so Up stays there.
            Enter(fs::path(m_folder).parent_path().string());
        } else if (Contains(CancelButton(), point)) {
            m_done = true;
        } else if (Contains(AcceptButton(), point)) {
            Accept();
        } else if (Contains(FilterButton(), point) && m_filter >= 0) {
            // Goes round to the first filter after the last: with 3 filters, 2 is followed by 0.
            // The entries depend on the filter and are read again.
            m_filter = (m_filter + 1) % static_cast<int>(m_settings.filters.size());
            Read();
            Redraw();
        } else if (point.y >= ListTop && point.y < ListBottom && point.x >= ChooserMargin && point.x < Width - ChooserMargin) {
            // A click at y = 85 with m_scroll at 5 gives 5 + (85 - 42) / 20 = 7.
            const std::size_t index = m_scroll + static_cast<std::size_t>((point.y - ListTop) / EntryHeight);
            if (index >= m_entries.size())
                return;
            // Comes before the double click is handled, because Accept takes a file's name from
            // the name line that Select fills.
            Select(static_cast<int>(index));
            if (twice && m_entries[index].folder && !IsFileFolder(m_entries[index].name))
                Enter((fs::path(m_folder) / m_entries[index].name).string());
            else if (twice)
                Accept();
        }
    }

    void OnKey(WPARAM key)
    {
        const int count = static_cast<int>(m_entries.size());
        if (key == VK_RETURN) {
            Accept();
        } else if (key == VK_ESCAPE) {
            m_done = true;
        } else if (key == VK_BACK && !m_name.empty()) {
            if (m_nameSelected)
                m_name.clear();
            else
                RemoveLastCharacter(m_name);
            m_nameSelected = false;
            Redraw();
        } else if ((key == VK_RIGHT || key == VK_END) && m_nameSelected) {
            m_nameSelected = false;
            Redraw();
        } else if ((key == VK_DOWN || key == VK_UP) && count > 0) {
            // With nothing selected (-1), Down and Up both arrive at the first entry: 0 as it is,
            // and -2 clamped to 0.
            Select(std::clamp(m_selected + (key == VK_DOWN ? 1 : -1), 0, count - 1));
        }
    }

    // Ctrl+A (its control character) selects the whole name; a typed character replaces the
    // selection or goes at the end.
    void OnCharacter(WPARAM character)
    {
        if (character == 1) {
            m_nameSelected = !m_name.empty();
            Redraw();
            return;
        }
        // Return, Backspace and Escape also have control characters; OnKey handles those keys, so
        // their characters must not end up in the name.
        if (character < 0x20 || character == 0x7F)
            return;
        if (m_nameSelected)
            m_name.clear();
        m_nameSelected = false;
        m_name += static_cast<char>(character);
        Redraw();
    }

    // The name line names the answer; a folder named there (or selected with an empty line) is
    // opened instead, unless folders are what is chosen.
    void Accept()
    {
        std::string name = m_name;
        // The line wins over the list; the selected entry counts only while nothing is typed.
        if (name.empty() && m_selected >= 0)
            name = m_entries[static_cast<std::size_t>(m_selected)].name;
        if (name.empty()) {
            // With neither a name nor a selection, the folder being shown is itself the answer.
            if (m_settings.folder)
                Finish(m_folder);
            return;
        }
        const fs::path target = name[0] == '/' ? fs::path(name) : fs::path(m_folder) / name;
        std::error_code error;
        const bool isFolder = fs::is_directory(target, error);
        if (m_settings.folder) {
            // A name that is not an existing folder is ignored and the chooser stays open. The
            // path is normalized by its text alone: "/home/a/../b" becomes "/home/b".
            if (isFolder)
                Finish(target.lexically_normal().string());
            return;
        }
        if (isFolder && !IsFileFolder(target.filename().string())) {
            // The name has served its purpose. If it stayed, the next Accept would look for it
            // again inside the folder just entered.
            m_name.clear();
            m_nameSelected = false;
            Enter(target.lexically_normal().string());
            return;
        }
        const bool exists = fs::exists(target, error);
        if (!m_settings.save && m_settings.fileMustExist && !exists)
            return;
        if (m_settings.save && m_settings.overwritePrompt && exists) {
            const std::string question = target.filename().string() + " already exists.\nDo you want to replace it?";
            // The question belongs to the chooser's window, and any reply but Yes returns to the
            // chooser with the name kept.
            if (CX11MessageBoxes::GetInstance().ShowMessageBox(GetWindow(), question.c_str(), "Confirm Save As",
                                                               MB_YESNO | MB_ICONWARNING)
                != IDYES)
                return;
        }
        Finish(target.lexically_normal().string());
    }

    void Finish(const std::string& path)
    {
        m_chosen = path;
        m_done = true;
    }

    // Held by reference, not copied.
    const CFileDialogSettings& m_settings;
    std::string m_folder;
    std::string m_name;
    bool m_nameSelected = false;
    int m_filter = -1;
    std::vector<CEntry> m_entries;
    int m_selected = -1;
    std::size_t m_scroll = 0;
    // Empty until Finish stores the answer.
    std::string m_chosen;
    bool m_done = false;
};

} // namespace

std::string MakeFilterLabel(const std::pair<std::string, std::string>& filter)
{
    const auto& [description, patterns] = filter;
    if (description.empty())
        return patterns;
    // A plain substring test: "Wave files" with "*.wav" becomes "Wave files (*.wav)", while a
    // description that already contains "*.wav" is returned unchanged.
    if (patterns.empty() || description.find(patterns) != std::string::npos)
        return description;
    return description + " (" + patterns + ")";
}

IFileDialogProvider::EResult ShowDrawnFileChooser(const CFileDialogSettings& settings, std::string& path)
{
    // Checked before the chooser is built, because Run uses the thread's connection without
    // testing it.
    if (!CX11Display::GetInstance().IsThreadConnected())
        return IFileDialogProvider::kFailed;
    CDrawnFileChooser chooser(settings);
    return chooser.Run(path);
}

} // namespace Platform::X11
