# The two commands that matter: `make run` opens the clock, `make test` builds and runs every test.
# Both install missing Debian packages first (as root), or say which to install.
JOBS ?= $(shell nproc)
BUILD := build/default

FUZZ_SECONDS ?= 60
FUZZ_BUILD := build/fuzz

.PHONY: run test deps build sanitize fuzz clean bench install package

run: build
	$(BUILD)/zuboclock

# The normal build's tests, then the same tests built and run with the sanitizers.
test: build
	ctest --preset default -j $(JOBS)
	$(MAKE) sanitize

sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# Every fuzz target, built with clang, for FUZZ_SECONDS each.
fuzz: deps
	CC=clang CXX=clang++ cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

deps:
	@scripts/ensure-packages.sh

# The median of every benchmark over five runs, each also against a memset and a memcpy of the screen.
bench: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target zubo_bench zuboclock
	scripts/bench-table.py $(BUILD)/bench/zubo_bench

# Installs into PREFIX (default /usr/local), the programs stripped; DESTDIR stages the files elsewhere.
install: build
	cmake --install $(BUILD) --strip $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package in $(BUILD)/packages.
package: build
	cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)/packages

clean:
	rm -rf build
