/*
 * Moves pictures between image files and RGBA8 memory through the stb libraries, whose
 * implementations are compiled here. Folder loading collects and sorts paths first, then decodes
 * them one by one, so a file that fails costs a warning and not the whole folder. Failures come
 * back as null or false.
 */
#include "platform/render/picture.h"

#include <algorithm>
#include <cctype>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_HDR
#define STBI_NO_PSD
#define STBI_NO_PIC
#define STBI_NO_PNM
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/core/log.h"

namespace tt {

std::shared_ptr<Picture> Picture::Load(const std::filesystem::path& file, std::string* error) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb expand any file to four channels; n only receives the file's own
    // count.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read");
        return nullptr;
    }
    auto p = std::make_shared<Picture>();
    p->name = file.stem().string();
    p->width = w;
    p->height = h;
    // Widening before multiplying keeps the byte count out of int arithmetic. The pixels are
    // copied, so stb's buffer can be freed right after.
    p->rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return p;
}

std::vector<std::shared_ptr<Picture>> Picture::LoadFolder(const std::filesystem::path& dir) {
    static const char* kEndings[] = {".png", ".jpg", ".jpeg", ".bmp", ".tga"};
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string ext = it->path().extension().string();
        // Lets ".PNG" match ".png"; the unsigned char parameter matters because tolower is
        // undefined for negative values.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (std::find(std::begin(kEndings), std::end(kEndings), ext) != std::end(kEndings)) files.push_back(it->path());
    }
    if (ec) Log::Warn("pictures: cannot read folder " + dir.string() + ": " + ec.message());
    // Directory order is unspecified, so sorting makes the result repeatable. The comparison is by
    // character code: "p10.png" comes before "p2.png".
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    std::vector<std::shared_ptr<Picture>> out;
    for (auto& f : files) {
        std::string err;
        if (auto p = Load(f, &err))
            out.push_back(std::move(p));
        else
            Log::Warn("pictures: skipped " + err);
    }
    return out;
}

std::shared_ptr<Picture> Picture::Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                        std::uint8_t a) {
    auto p = std::make_shared<Picture>();
    p->name = "solid";
    // Sizes below one become one, so the picture always has a pixel: 0 by 4 gives 1 by 4, 16
    // bytes.
    p->width = std::max(w, 1);
    p->height = std::max(h, 1);
    p->rgba.resize(static_cast<std::size_t>(p->width) * p->height * 4);
    for (std::size_t i = 0; i < p->rgba.size(); i += 4) {
        p->rgba[i] = r;
        p->rgba[i + 1] = g;
        p->rgba[i + 2] = b;
        p->rgba[i + 3] = a;
    }
    return p;
}

bool Picture::SavePng(const std::filesystem::path& file) const {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    if (file.has_parent_path()) {
        std::error_code ec;
        // The error is not examined: if the folder is missing, the write below fails and returns
        // false.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    return stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace tt
