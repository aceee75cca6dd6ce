# The two commands of the README: `make play` and `make test`.
PRESET ?= debug
JOBS ?= $(shell nproc)

.PHONY: play test build setup bench clean

setup:
	@tools/setup

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Builds and plays the game against the backend stand-in (started on a free port, stopped when the
# game ends): a window on a desktop; without a display the game plays itself headless and says
# so. ARGS passes options (ARGS=--help lists them; ARGS=--offline plays without the stand-in).
play: build
	@tools/play build/$(PRESET) $(ARGS)

# Builds and runs the whole test suite.
test: build
	@ctest --preset $(PRESET) -j $(JOBS)

# Builds in release and runs the benchmarks (their goals are reported, not enforced).
bench:
	@$(MAKE) --no-print-directory build PRESET=release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
