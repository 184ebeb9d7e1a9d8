// A test double for the disk under SQLite: a file-system layer that passes
// every call to the real one and remembers, for save.db and its log, what a
// power cut could leave of them. What was synced is kept; each write made
// since the file's last sync may be there, be missing, or be torn (some of its
// 512-byte sectors written, others not), and truncations may or may not have
// happened, in the order they were made.
//
// When the disk layer's N-th write, truncation or sync is about to happen, the
// files as such a cut left them are written to a folder, and `onCut` is
// called (under the layer's lock, on whichever thread made that call).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace tt::testing {

class PowerCutDisk {
public:
    // Becomes SQLite's default file system until destroyed.
    PowerCutDisk();
    ~PowerCutDisk();
    PowerCutDisk(const PowerCutDisk&) = delete;
    PowerCutDisk& operator=(const PowerCutDisk&) = delete;

    // Cuts at the `op`-th write, truncation or sync from now on (1 = the
    // next), into `folder`, with choices drawn from `seed`.
    void CutAt(std::uint64_t op, std::filesystem::path folder, std::uint32_t seed,
               std::function<void()> onCut);
    bool HasCut() const;
    // Unsynced writes the cut dropped, tore and kept.
    struct Choices {
        int dropped = 0, torn = 0, kept = 0;
    };
    Choices choices() const;
};

}  // namespace tt::testing
