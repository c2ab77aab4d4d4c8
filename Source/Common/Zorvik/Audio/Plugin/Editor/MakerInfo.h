#pragma once

// What the editor says of the framework's maker.
namespace Zorvik::Audio::Plugin {

// The products of the maker itself offer "Check for Updates" on its web site.
inline constexpr char kMakerName[] = "Tarnwick Audio";
// The maker's web site, without a final "/"; empty: the editor opens no page of it, and the
// actions that would stay disabled.
inline constexpr char kMakerWebAddress[] = "";
// The last line of the about box that stands in for an about skin.
inline constexpr char kAboutClosingLine[] = "Made with the Zorvik framework by Tarnwick Audio.";

} // namespace Zorvik::Audio::Plugin
