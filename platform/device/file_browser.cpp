/*
 * Shows a folder as pages of buttons and reports the chosen music file, or a message, through one
 * callback. Open builds the fixed panel once; Enter then lists a folder and ShowPage rebuilds the
 * rows, and both run again as the player moves about. All of this works on a single global
 * session, which exists exactly while the browser is open. Choosing a file and cancelling both end
 * in Finish, which closes the session before it calls back.
 */
#include "platform/device/file_browser.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/file_picker.h"
#include "platform/ui/builder.h"

namespace tt {
namespace {

constexpr int kRowsPerPage = 7;

std::string Lower(std::string s) {
    // The character is taken as unsigned because tolower is undefined for negative values, which
    // bytes outside ASCII can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsMusic(const std::filesystem::path& p) {
    const auto& endings = FilePicker::AudioEndings();
    // The file's ending is lowered but the list is not, so the list must hold lower-case endings
    // with their dot.
    return std::find(endings.begin(), endings.end(), Lower(p.extension().string())) != endings.end();
}

// The browser's state while it shows; one at a time.
struct Session {
    std::filesystem::path folder;
    std::vector<FileBrowser::Entry> entries;
    // Tells an empty folder from one that failed to open, as both leave entries empty.
    bool readable = true;
    int page = 0;
    FileBrowser::Done done;
    // This and the pointers below do not own anything; the scene owns the objects, and Finish
    // destroys the tree from the root.
    GameObject* root = nullptr;
    GameObject* list = nullptr;
    Text* where = nullptr;
    Text* pageLabel = nullptr;
};
// Null means closed. Enter, ShowPage and PageCount use it without a test, so their callers check
// first.
std::unique_ptr<Session> gSession;

// Rounds up, with at least one page so that an empty folder reads "1 / 1": 7 entries give 1 page
// and 8 give (8 + 6) / 7 = 2.
int PageCount() { return std::max(1, static_cast<int>((gSession->entries.size() + kRowsPerPage - 1) / kRowsPerPage)); }

void Finish(const std::string& message, const std::string& path) {
    if (!gSession) return;
    // Moved out first, so the browser already counts as closed when done runs, and the callback
    // may open it again.
    auto session = std::move(gSession);
    if (session->root) Destroy(session->root);
    if (session->done) session->done(message, path);
}

// Declared early because Enter calls it before its definition.
void ShowPage();

void Enter(const std::filesystem::path& folder) {
    gSession->folder = folder;
    gSession->entries = FileBrowser::List(folder, &gSession->readable);
    // Back to the first page, since the old page number may lie beyond the new folder's last page.
    gSession->page = 0;
    ShowPage();
}

void ShowPage() {
    Session& s = *gSession;
    if (s.list) {
        s.list->SetActive(false);  // hidden now, gone at the end of the frame
        Destroy(s.list);
    }
    // Found by name, so this must match the name given to the panel in Open.
    GameObject& panel = *s.root->Find("Panel");
    s.list = &ui::MakeRect(panel, ui::Fill(50, 170, 50, 230), "List");
    s.where->text = s.folder.string();
    s.pageLabel->text = std::to_string(s.page + 1) + " / " + std::to_string(PageCount());
    const auto& theme = ui::theme();
    if (s.entries.empty()) {
        ui::MakeText(*s.list, s.readable ? "No music files here" : "This folder cannot be opened", ui::Fill(),
                     {.color = theme.textDim});
        return;
    }
    // Page 2, shown as 3, starts at entry 14; the loop also stops at the end of the list, so the
    // last page may be short.
    int first = s.page * kRowsPerPage;
    for (int i = 0; i < kRowsPerPage && first + i < static_cast<int>(s.entries.size()); ++i) {
        const FileBrowser::Entry e = s.entries[static_cast<std::size_t>(first + i)];
        Button& row = ui::MakeButton(*s.list, "", ui::ColumnCell(i, kRowsPerPage, 10), ui::ButtonStyle::Secondary,
                                     nullptr, e.name);
        ui::MakeImage(row, ui::Left({56, 56}, 24), ui::IconPicture(e.folder ? ui::Icon::ArrowRight : ui::Icon::Music),
                      e.folder ? theme.accent : theme.text, "Icon");
        ui::MakeText(row, e.name, ui::Fill(100, 0, 24, 0),
                     {.size = theme.fontBody, .align = TextAlign::MiddleLeft, .wrap = false});
        // The name is captured by copy because choosing a folder replaces the entries while the
        // old row still exists.
        row.onClick.AddListener([name = e.name] { FileBrowser::Choose(name); });
    }
}

}  // namespace

std::vector<FileBrowser::Entry> FileBrowser::List(const std::filesystem::path& folder, bool* readable) {
    namespace fs = std::filesystem;
    std::vector<Entry> folders, files;
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // Covers opening only. An error while stepping through the folder ends the loop and keeps the
    // entries found so far.
    if (readable) *readable = !ec;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // A separate error code, so an entry whose type cannot be read is left out without ending
        // the loop, which tests ec.
        std::error_code typeError;
        // Follows symbolic links, so a link to a folder is listed as a folder.
        if (it->is_directory(typeError))
            folders.push_back({name, true});
        else if (it->is_regular_file(typeError) && IsMusic(it->path()))
            files.push_back({name, false});
    }
    auto byName = [](const Entry& a, const Entry& b) { return Lower(a.name) < Lower(b.name); };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    // Each group is sorted on its own and then joined, so folders come before files whatever their
    // names.
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}

void FileBrowser::Open(const std::filesystem::path& start, Done done) {
    if (gSession) {
        // The running session is left alone; only the second caller's callback gets the refusal.
        if (done) done("The file browser is already open", "");
        return;
    }
    gSession = std::make_unique<Session>();
    gSession->done = std::move(done);
    Engine& engine = Engine::Current();
    const auto& theme = ui::theme();

    Canvas& canvas = ui::MakeCanvas(engine.persistentScene(), "FileBrowser", 900);
    gSession->root = &canvas.gameObject();
    DontDestroyOnLoad(gSession->root);
    ui::MakeImage(canvas, ui::Fill(), nullptr, theme.overlay, "Shade");  // takes the touches meant for the game
    Image& panel = ui::MakePanel(canvas, ui::Center({1500, 960}), {0, 0, 0, 0}, "Panel");
    ui::MakeText(panel, "Choose music", ui::TopStrip(100, 20), {.size = theme.fontTitle, .bold = true});
    // Left empty here, like the page label; ShowPage fills both in.
    gSession->where = &ui::MakeText(panel, "", ui::TopStrip(50, 125),
                                    {.size = theme.fontSmall, .color = theme.textDim, .wrap = false});
    Button& up = ui::MakeButton(panel, "Up", ui::TopLeft({200, 90}, {40, 30}), ui::ButtonStyle::Secondary,
                                ui::IconPicture(ui::Icon::ArrowUp));
    up.onClick.AddListener([] { FileBrowser::Up(); });
    Button& prev = ui::MakeButton(panel, "", ui::BottomLeft({110, 110}, {50, 40}), ui::ButtonStyle::Round,
                                  ui::IconPicture(ui::Icon::ArrowLeft), "Previous");
    prev.onClick.AddListener([] {
        // Destroyed buttons last until the end of the frame, so a click may arrive when the
        // session is already gone.
        if (gSession && gSession->page > 0) {
            --gSession->page;
            ShowPage();
        }
    });
    gSession->pageLabel = &ui::MakeText(panel, "", ui::BottomLeft({160, 110}, {170, 40}), {.color = theme.textDim});
    Button& next = ui::MakeButton(panel, "", ui::BottomLeft({110, 110}, {340, 40}), ui::ButtonStyle::Round,
                                  ui::IconPicture(ui::Icon::ArrowRight), "Next");
    next.onClick.AddListener([] { FileBrowser::NextPage(); });
    Button& cancel = ui::MakeButton(panel, "Cancel", ui::BottomRight({320, 110}, {50, 40}), ui::ButtonStyle::Secondary);
    cancel.onClick.AddListener([] { FileBrowser::Cancel(); });
    // Must come last: ShowPage needs the panel and both labels to exist.
    Enter(start);
}

bool FileBrowser::isOpen() { return gSession != nullptr; }

std::filesystem::path FileBrowser::currentFolder() { return gSession ? gSession->folder : std::filesystem::path(); }

std::vector<std::string> FileBrowser::shownNames() {
    std::vector<std::string> out;
    if (!gSession) return out;
    // The same range as in ShowPage, so the names match the rows on screen.
    int first = gSession->page * kRowsPerPage;
    for (int i = first; i < first + kRowsPerPage && i < static_cast<int>(gSession->entries.size()); ++i)
        out.push_back(gSession->entries[static_cast<std::size_t>(i)].name);
    return out;
}

void FileBrowser::Choose(const std::string& name) {
    if (!gSession) return;
    // Searches the whole folder, not just the shown page; an unknown name is ignored.
    auto it = std::find_if(gSession->entries.begin(), gSession->entries.end(),
                           [&](const Entry& e) { return e.name == name; });
    if (it == gSession->entries.end()) return;
    auto path = gSession->folder / name;
    if (it->folder)
        Enter(path);
    else
        Finish("", path.string());
}

void FileBrowser::Up() {
    // Stops at the root, whose parent is itself, and at a relative path of one part, which has no
    // parent.
    if (gSession && gSession->folder.has_parent_path() && gSession->folder != gSession->folder.root_path())
        Enter(gSession->folder.parent_path());
}

void FileBrowser::NextPage() {
    // Pages count from 0, so with 2 pages the step from 0 to 1 is allowed and the next one is not.
    if (gSession && gSession->page + 1 < PageCount()) {
        ++gSession->page;
        ShowPage();
    }
}

void FileBrowser::Cancel() { Finish("Cancelled", ""); }

}  // namespace tt
