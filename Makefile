# make run: set up, build in Release, start the program.  make test: set up, build, run every test.
NPROC := $(shell nproc 2>/dev/null || echo 2)
# The generator is chosen inside the recipes, after install-deps has put ninja in place.
CMAKE_GEN = $$(command -v ninja >/dev/null 2>&1 && echo -G Ninja)
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all deps release asan run test bench fuzz clean

all: release

deps:
	@scripts/install-deps

release: deps
	cmake -S . -B build $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVM_TESTS=OFF
	cmake --build build -j $(NPROC)

# -g1: line tables, enough for the sanitizers' stack traces; full debug information more than
# doubled the compile time of the main window's sources and the size of what is linked.
asan: deps
	cmake -S . -B build-asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
	      -DCMAKE_C_FLAGS_DEBUG="-g1 -O1" -DVM_SANITIZE=ON
	cmake --build build-asan -j $(NPROC)

run: release
	@if [ -x build/bin/vellumark ]; then \
	    build/bin/vellumark; \
	else \
	    echo "build/bin/vellumark is not built yet; the program folder holds:"; \
	    find build/bin -type f | sort; \
	fi

test: release asan
	cd build-asan && $(SANITIZER_ENV) ctest --output-on-failure -j $(NPROC) --timeout 600

bench: deps
	cmake -S . -B build-bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVM_TESTS=OFF -DVM_BENCH=ON
	cmake --build build-bench -j $(NPROC)
	@status=0; for b in build-bench/bench/bench_*; do \
	    [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	    echo "== $$(basename $$b)"; "$$b" || status=1; \
	done; \
	echo "== bench_startup"; bench/bench_startup.sh build-bench/bin build-bench/bench-tools/startup_probe || status=1; \
	[ $$status -eq 0 ] || echo "make bench: a goal was MISSED or a bench program failed (see the summary lines)"; \
	exit $$status

# Each fuzz target runs for FUZZ_SECONDS from its seed corpus, FUZZ_JOBS targets at once (each may
# use up to 2 GB).
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	      -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DVM_FUZZ=ON -DVM_TESTS=OFF
	cmake --build build-fuzz -j $(NPROC)
	fuzz/run_all.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

clean:
	rm -rf build build-asan build-bench build-fuzz
