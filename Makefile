# The two commands that matter: `make run` opens the clock, `make test` builds and runs every test.
# Both install missing Debian packages first (as root), or say which to install.
JOBS ?= $(shell nproc)
BUILD := build/default

.PHONY: run test deps build clean

run: build
	$(BUILD)/zuboclock

test: build
	ctest --preset default -j $(JOBS)

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

deps:
	@scripts/ensure-packages.sh

clean:
	rm -rf build
