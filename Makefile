# The two commands that matter: `make run` opens the clock, `make test` builds and runs every test.
# Both install missing Debian packages first (as root), or say which to install.
JOBS ?= $(shell nproc)
BUILD := build/default

.PHONY: run test deps build clean bench install package

run: build
	$(BUILD)/zuboclock

test: build
	ctest --preset default -j $(JOBS)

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

# Installs into PREFIX (default /usr/local); DESTDIR stages the files elsewhere.
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package in $(BUILD)/packages.
package: build
	cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)/packages

clean:
	rm -rf build
