#pragma once

// A copy of the product's module with the example project beside it and a home of its own for
// the run's logs and settings, in a temporary folder removed with it: a benchmark's runs leave
// nothing of theirs behind and find nothing of a user's. An empty folder when none could be made.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

struct CInstalledProduct {
    CInstalledProduct(const char* built, const char* example)
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "zorvik-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        folder = pattern;
        std::error_code error;
        fs::copy(example, folder / "Instance data", fs::copy_options::recursive, error);
        module = folder / "Instance.so";
        fs::copy_file(built, module, error);
        fs::create_directories(folder / "home", error);
    }
    ~CInstalledProduct()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    CInstalledProduct(const CInstalledProduct&) = delete;
    CInstalledProduct& operator=(const CInstalledProduct&) = delete;

    std::filesystem::path folder;
    std::filesystem::path module;
};
