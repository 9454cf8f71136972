# The two commands of README: `make run` and `make test`.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz harness runs: `make fuzz FUZZ_SECONDS=600`; `make test` gives each 20.
FUZZ_SECONDS ?= 60
RELEASE_BUILD ?= build-release
# Our own builds stop on any warning; a plain cmake build only reports them.
WERROR = -DZENDRILO_WERROR=ON

.PHONY: setup build run test fuzz bench clean

setup:
	bash scripts/setup

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/frame/zendrilo $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZENDRILO_SANITIZE=ON -DZENDRILO_BENCH=OFF $(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	# Some warnings only appear with full optimisation: build Release too (its tests are the same).
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release $(WERROR)
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	$(MAKE) fuzz FUZZ_SECONDS=20

fuzz: setup
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZENDRILO_FUZZ=ON $(WERROR)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	tests/fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	./$(BUILD)/bench/rules/zen_rules_bench
	./$(BUILD)/bench/frame/zen_count_bench
	./$(BUILD)/bench/window/zen_window_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(FUZZ_BUILD)
