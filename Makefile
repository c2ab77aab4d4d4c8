# make test  - installs what is missing, builds the sanitized test builds and runs every test
# make bench - builds the release benchmarks and runs them
JOBS ?= $(shell nproc)
CMAKE_GEN = -G Ninja

.PHONY: test deps bench clean

deps:
	@bash scripts/install-deps.sh

test: deps
	cmake -S . -B build/tsan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DZORVIK_SANITIZE=thread
	cmake --build build/tsan -j $(JOBS) --target zorvik_threaded_tests
	cd build/tsan && ctest -L threads --no-tests=ignore --output-on-failure -j $(JOBS)
	cmake -S . -B build/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DZORVIK_SANITIZE=address
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DZORVIK_BENCHMARKS=ON
	cmake --build build/release -j $(JOBS) --target zorvik_benchmarks
	cd build/release && for b in bench/*Bench; do [ -x "$$b" ] && "$$b" || exit 1; done

clean:
	rm -rf build
