#pragma once

namespace ZorvikExt::VSTPlugin {

// The vendor version the host sees for a version text: major × 1000, then each further
// piece weighted by 100, 10, 1, with its leading zeros counting as digits. "1.2.3" gives 1230,
// "1.25.3" 1253, "2.01" 2010; an empty text 0.
int ComputeVendorVersion(const char* versionText);

// The vendor version of the first request in the process: every later instance answers the
// same, whatever its version text.
int GetProcessVendorVersion(const char* versionText);

// The VST plug category of a product category number.
int PlugCategoryOfProduct(int productCategory);

// 1 for the capabilities the effect has, 0 for every other text and for none.
int CanDoOfEffect(const char* text);

} // namespace ZorvikExt::VSTPlugin
