/*
 * Runs each command on a store the caller has already opened and turns the outcome into an exit
 * status. Results go to standard output and messages to standard error, so an export to "-" can be
 * piped. Set and Delete change the store and then ask it whether the change took hold, while
 * Import decodes its whole input before touching the store and then replaces everything inside one
 * Atomically call. Turning values into text or JSON and back is left to the value_text and
 * save_json functions; reading and writing the backup file happens here.
 */
#include "tools/save/save_commands.h"

#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/save/save_json.h"
#include "tools/save/value_text.h"

namespace tt::savetool {

namespace {

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "torquetown-save: %s\n", message.c_str());
    return status;
}

// The store logs a failed write and carries on; the tool checks it landed.
bool Holds(const SaveStore& store, const std::string& key, const StoredValue& expected) {
    auto v = store.Get(key);
    if (!v || v->type != expected.type) return false;
    if (v->type == StoredType::Int) return v->i == expected.i;
    // Floats are compared by their bits: a NaN never equals itself, so a saved one would look
    // lost, and 0 and -0 would pass for the same value.
    if (v->type == StoredType::Float) return std::bit_cast<std::uint32_t>(v->f) == std::bit_cast<std::uint32_t>(expected.f);
    return v->text == expected.text;
}

// Zero means the type is not a composite one; Set relies on that to fall through to its unknown
// type message.
int ComponentsOf(const std::string& type) {
    if (type == "vector2") return 2;
    if (type == "vector3") return 3;
    if (type == "rotation" || type == "colour" || type == "color") return 4;
    return 0;
}

// No export comes near this; a device that never ends (/dev/zero) must not
// take all memory first.
constexpr std::size_t kMaxImportBytes = 64u << 20;

// `why` is worded to follow the file name, as in "backup.json is a folder".
bool ReadAll(const std::string& file, std::string* text, std::string* why) {
    std::ifstream opened;
    if (file != "-") {
        std::error_code ec;
        // On Linux a folder can be opened as a stream and fails only when read, so it is tested
        // first. A file that does not exist is not a folder and fails at the open below.
        if (std::filesystem::is_directory(file, ec)) {
            *why = "is a folder";
            return false;
        }
        opened.open(file, std::ios::binary);
        if (!opened) {
            *why = "cannot be read";
            return false;
        }
    }
    std::istream& in = file == "-" ? std::cin : opened;
    char chunk[1 << 16];
    // The last read usually comes up short, which fails the stream although bytes arrived; gcount
    // keeps them. A file of 70,000 bytes arrives as 65,536 and then 4,464, and the next read
    // brings 0 and ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text->append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text->size() > kMaxImportBytes) {
            *why = "is larger than 64 MB, which no export is";
            return false;
        }
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error.
    if (in.bad()) *why = "cannot be read";
    return !in.bad();
}

// Through a temporary file and a rename, so an old backup is never half-replaced.
bool WriteAll(const std::string& file, const std::string& text, std::string* why) {
    if (file == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0;
    }
    // The temporary file sits beside the target, so the rename stays within one file system, and
    // the process id keeps two running exports apart.
    std::string tmp = file + ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Buffered bytes may reach the disk only now, so a full disk shows up in the test after
        // the flush. The enclosing block then closes the stream before the rename.
        out.flush();
        if (!out) {
            *why = "cannot write " + tmp;
            std::filesystem::remove(tmp);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        *why = ec.message();
        std::filesystem::remove(tmp);
        return false;
    }
    return true;
}

}  // namespace

int List(SaveStore& store) {
    // Tabs and newlines inside keys and values are escaped, so each line keeps exactly three
    // tab-separated columns.
    for (const StoredValue& v : store.All())
        std::printf("%s\t%s\t%s\n", Escaped(v.key).c_str(), ShownType(v).c_str(), Escaped(ShownValue(v)).c_str());
    return kOk;
}

int Get(SaveStore& store, const std::string& key) {
    auto v = store.Get(key);
    if (!v) return Fail(kBadInput, "no key \"" + Escaped(key) + "\" in the saved game");
    std::string shown = ShownValue(*v);
    // Written by length and unescaped, unlike in List: a text may contain a zero byte, where %s
    // would stop.
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    std::fputc('\n', stdout);
    return kOk;
}

// Builds the complete value in `v` first, so wrong input is refused before the store is touched;
// `v` is then also what Holds expects to read back.
int Set(SaveStore& store, const std::string& key, const std::string& type, const std::vector<std::string>& values) {
    auto wrongCount = [&](std::size_t n) {
        return Fail(kBadInput, "a " + type + " takes " + std::to_string(n) + " value" + (n == 1 ? "" : "s") + ", not " +
                                   std::to_string(values.size()));
    };
    StoredValue v;
    v.key = key;
    if (type == "int" || type == "float" || type == "text") {
        if (values.size() != 1) return wrongCount(1);
        const std::string& text = values[0];
        if (type == "text") {
            v.type = StoredType::Text;
            v.text = text;
        } else if (type == "int") {
            auto i = ParseInt(text);
            if (!i) return Fail(kBadInput, "\"" + text + "\" is not a 32-bit integer");
            v.type = StoredType::Int;
            v.i = *i;
        } else {
            auto f = ParseFloat(text);
            if (!f) return Fail(kBadInput, "\"" + text + "\" is not a number");
            v.type = StoredType::Float;
            v.f = *f;
        }
    } else if (int n = ComponentsOf(type)) {
        // The exact count also keeps the loop inside floats[4] and the values given.
        if (static_cast<int>(values.size()) != n) return wrongCount(static_cast<std::size_t>(n));
        float floats[4];
        for (int k = 0; k < n; ++k) {
            auto f = ParseFloat(values[static_cast<std::size_t>(k)]);
            if (!f) return Fail(kBadInput, "\"" + values[static_cast<std::size_t>(k)] + "\" is not a number");
            floats[k] = *f;
        }
        v.type = StoredType::Text;
        // Composite values have no stored type of their own: they are saved as encoded text, so
        // the store sees a string.
        v.text = composite::Encode(floats, n);
    } else {
        return Fail(kBadInput, "unknown type \"" + type + "\" (int, float, text, vector2, vector3, rotation, colour)");
    }
    if (v.type == StoredType::Int) store.SetInt(key, v.i);
    else if (v.type == StoredType::Float) store.SetFloat(key, v.f);
    else store.SetString(key, v.text);
    // Both tests must pass: the key reads back exactly as built, and the store has no change still
    // waiting to be saved.
    return Holds(store, key, v) && store.UnsavedChanges() == 0
               ? kOk
               : Fail(kFailed, "the value could not be saved: " + store.SavingProblem());
}

int Delete(SaveStore& store, const std::string& key) {
    if (!store.HasKey(key)) return Fail(kBadInput, "no key \"" + Escaped(key) + "\" in the saved game");
    store.DeleteKey(key);
    return store.HasKey(key) || store.UnsavedChanges() != 0
               ? Fail(kFailed, "the key could not be deleted: " + store.SavingProblem())
               : kOk;
}

int Export(SaveStore& store, const std::string& file) {
    std::string why;
    if (!WriteAll(file, ExportJson(store.All()), &why)) return Fail(kFailed, "cannot write " + file + ": " + why);
    return kOk;
}

int Import(SaveStore& store, const std::string& file) {
    std::string text, why;
    if (!ReadAll(file, &text, &why)) return Fail(kBadInput, file + " " + why + "; the saved game was not changed");
    auto values = ImportJson(text, &why);
    // Returning here leaves the store as it was, since nothing has been written yet.
    if (!values) return Fail(kBadInput, file + ": " + why + "; the saved game was not changed");
    // A restore: the saved game becomes exactly the file, in one change.
    bool ok = store.Atomically([&] {
        // Without this, keys absent from the file would survive and the import would be a merge.
        store.DeleteAll();
        for (const StoredValue& v : *values) {
            if (v.type == StoredType::Int) store.SetInt(v.key, v.i);
            else if (v.type == StoredType::Float) store.SetFloat(v.key, v.f);
            else store.SetString(v.key, v.text);
        }
    });
    if (!ok) return Fail(kFailed, "the import could not be saved (" + store.SavingProblem() + "); the saved game was not changed");
    std::fprintf(stderr, "torquetown-save: imported %zu values from %s\n", values->size(), file.c_str());
    return kOk;
}

}  // namespace tt::savetool
