#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need.
# Does nothing when they are all present; runs apt-get update only when something is missing.
set -euo pipefail

packages=(
    build-essential
    cmake
    ninja-build
    pkg-config
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    libboost-dev
    libtinyxml2-dev
    libxerces-c-dev
    locales
    antlr3
    libantlr3c-dev
    libsndfile1-dev
    angelscript-dev
    fst-dev
    libcairo2-dev
    libpng-dev
    zlib1g-dev
    librsvg2-dev
    libfontconfig-dev
    libfreetype-dev
    fonts-dejavu-core
    clang-14
    libclang-rt-14-dev
    libx11-dev
    libxcursor-dev
    libxext-dev
    libxtst-dev
    libxfixes-dev
    # The picture tool draws the editor's window off the screen, whatever lies over it.
    libxcomposite-dev
    # The display server's resources, counted by the product editor's tests.
    libxres-dev
    xclip
    xvfb
    xauth
    libgl-dev
    libglu1-mesa-dev
    libglew-dev
    libegl-dev
    libegl-mesa0
    libgl1-mesa-dri
    # The VST 3 SDK's interfaces (only its folder format_types/VST3_SDK is used).
    juce-modules-source-data
    # A host nobody here wrote: its VST scanner loads the product module in one test.
    ardour
    # A window manager for the X11 tests that need a real one (frames, placement, WM_STATE in
    # its own time).
    openbox
    # Plug-ins nobody here wrote, hosted in slots of a skin by the tests that load real modules.
    zam-plugins
    # A third-party plug-in measured beside ours by the benchmarks.
    lsp-plugins-vst
    # The check that includes follow the areas.
    python3
)
# Further packages a target asks for (`make bench-count`: valgrind).
packages+=("$@")

# The number tests run under a locale whose decimal mark is not a full stop.
test_locale=de_DE.UTF-8

sudo=""
if [[ $(id -u) -ne 0 ]] && command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -gt 0 ]]; then
    echo "install-deps: installing ${missing[*]}"
    if [[ $(id -u) -ne 0 && -z "$sudo" ]]; then
        echo "install-deps: missing packages (${missing[*]}) and not root; install them and retry" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    if ! $sudo apt-get update -q; then
        echo "install-deps: apt-get update failed; cannot install ${missing[*]}" >&2
        exit 1
    fi
    if ! $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; then
        echo "install-deps: could not install ${missing[*]}" >&2
        exit 1
    fi
fi

if ! locale -a 2>/dev/null | grep -qix "${test_locale/UTF-8/utf8}"; then
    if [[ $(id -u) -ne 0 && -z "$sudo" ]]; then
        echo "install-deps: locale $test_locale missing and not root; the tests that need it are skipped" >&2
        exit 0
    fi
    echo "install-deps: generating locale $test_locale"
    $sudo sed -i "s/^# *\($test_locale UTF-8\)/\1/" /etc/locale.gen
    $sudo locale-gen >/dev/null || echo "install-deps: locale-gen failed; the tests that need $test_locale are skipped" >&2
fi
