#pragma once

#include "TempFolder.h"
#include "TestVst2Module.h"

#include <string>

namespace PluginHostTests {

// The throwing variant of the test plug-in, with an editor, copied as Failing.so into a folder of
// its own: it loads whole and fails in its blocks, and in every dispatcher call once the test
// lets it.
struct CFailingVst2 {
    CFailingVst2()
    {
        module.Config().failsInBlock = 1;
        module.Config().hasEditor = 1;
    }
    void FailInTheDispatcher() { module.Config().failsInBlock = 0; }

    Zorvik::Tests::TempFolder folder;
    const std::string path = folder.PathOf("Failing.so");
    CTestVst2Module module{CTestVst2Module::CCopyOf{"TestVst2Throws", path}};
};

} // namespace PluginHostTests
