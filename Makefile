# make demo  - builds the plug-in module with the example projects beside it, renders an audio
#              file through each and draws each one's editor
# make test  - installs what is missing, builds the sanitized test builds and runs every test
# make bench - builds the release benchmarks and runs them
# make bench-count - counts the instructions of the measures a busy machine cannot move (valgrind)
# make fuzz  - builds the fuzz targets (clang) and runs each for FUZZ_SECONDS
JOBS ?= $(shell nproc)
# pipefail: a benchmark that fails fails the run, although its output goes through the summary.
SHELL := /bin/bash
CMAKE_GEN = -G Ninja
FUZZ_SECONDS ?= 60
FUZZ_DIR = build/fuzz
FUZZ_CONFIGURE = CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DZORVIK_FUZZ=ON
ASAN_CONFIGURE = CC=clang-14 CXX=clang++-14 cmake -S . -B build/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
    -DZORVIK_SANITIZE=address -DZORVIK_FUZZ=ON

.PHONY: demo test deps bench bench-count clean fuzz fuzz-build fuzz-seeds

deps:
	@bash scripts/install-deps.sh

# The address build is clang's: it builds the test programs and the fuzz targets from one set of
# objects, and ctest runs both (the fuzz targets once over their corpus).
test: deps
	cmake -S . -B build/tsan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DZORVIK_SANITIZE=thread
	cmake --build build/tsan -j $(JOBS) --target zorvik_threaded_tests
	cd build/tsan && ctest -L threads --no-tests=ignore --output-on-failure -j $(JOBS)
	$(ASAN_CONFIGURE)
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ctest --output-on-failure -j $(JOBS)

fuzz-build: deps
	$(FUZZ_CONFIGURE)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target zorvik_fuzzers ZorvikFuzzSeeds

fuzz: fuzz-build
	bash scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# Rewrites the seeds the system writes itself (fuzz/corpus/<target>/seed-*).
fuzz-seeds: fuzz-build
	$(FUZZ_DIR)/fuzz/ZorvikFuzzSeeds fuzz/corpus

# Renders a test tone through each example project (the gain at +6 dB, the biquads' cutoff at
# about 270 Hz) and draws each one's editor as it shows during that render; the biquads' editors are
# shown on an X display of their own. The hosting example's editor is drawn as a session with ZamComp
# in its slot left it, where ZamComp is installed (else with its slot empty).
demo: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target QuilloryPlayer zorvik-render zorvik-editor-picture ExampleBiquad ExampleBiquadNative ExampleHostedPlugin
	mkdir -p build/demo
	build/release/tools/zorvik-render build/release/plugin/QuilloryPlayer.so \
	    build/demo/input.wav build/demo/output.wav Gain=0.625
	build/release/tools/zorvik-editor-picture build/demo/input.wav build/demo/editor-gain.png Gain=0.625
	build/release/tools/zorvik-render build/release/plugin/Biquad.so \
	    build/demo/input.wav build/demo/biquad.wav Cutoff=0.0125
	xvfb-run -a build/release/tools/zorvik-editor-picture build/release/plugin/Biquad.so \
	    build/demo/input.wav build/demo/editor-biquad.png Cutoff=0.0125
	build/release/tools/zorvik-render build/release/plugin/BiquadNative.so \
	    build/demo/input.wav build/demo/biquad-native.wav Cutoff=0.0125
	xvfb-run -a build/release/tools/zorvik-editor-picture build/release/plugin/BiquadNative.so \
	    build/demo/input.wav build/demo/editor-biquad-native.png Cutoff=0.0125
	build/release/tools/zorvik-render build/release/plugin/HostedPlugin.so \
	    build/demo/input.wav build/demo/hosted-plugin.wav Level=0.5
	state=; [ -r /usr/lib/vst/ZamComp-vst.so ] && state="--state examples/HostedPlugin/ZamComp-session.xml"; \
	xvfb-run -a build/release/tools/zorvik-editor-picture $$state build/release/plugin/HostedPlugin.so \
	    build/demo/input.wav build/demo/editor-hosted-plugin.png

bench: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DZORVIK_BENCHMARKS=ON
	cmake --build build/release -j $(JOBS) --target zorvik_benchmarks
	set -o pipefail; cd build/release && for b in bench/*Bench; do \
	    launcher=; case "$$b" in *X11Bench) launcher="xvfb-run -a";; esac; \
	    [ -x "$$b" ] && $$launcher "$$b" || exit 1; done | python3 ../../scripts/bench-goals.py

bench-count: deps
	bash scripts/install-deps.sh valgrind
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DZORVIK_BENCHMARKS=ON
	cmake --build build/release -j $(JOBS) --target zorvik_count
	set -o pipefail; build/release/bench/InstructionCounts | python3 scripts/bench-goals.py

clean:
	rm -rf build
