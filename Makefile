# The two commands of README, `make run` and `make test`; then install, uninstall and deb.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz harness runs: `make fuzz FUZZ_SECONDS=600`; `make test` gives each 20.
FUZZ_SECONDS ?= 60
RELEASE_BUILD ?= build-release
DEB_BUILD ?= build-deb
# Where `make install` puts the game (DESTDIR, when set, is put before it).
PREFIX ?= /usr/local
# Our own builds stop on any warning; a plain cmake build only reports them.
WERROR = -DZENDRILO_WERROR=ON

.PHONY: setup build run test fuzz bench install uninstall deb clean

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

# The game stripped. The files it laid out are listed in $(BUILD)/installed_files.txt for
# uninstall (cmake's own install_manifest.txt is written again by every install and cpack run).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip
	cp $(BUILD)/install_manifest.txt $(BUILD)/installed_files.txt

# Removes the files of the last `make install` from $(BUILD), then the game's own directories.
uninstall:
	@test -f $(BUILD)/installed_files.txt || { echo "no $(BUILD)/installed_files.txt: nothing installed from $(BUILD)"; exit 1; }
	xargs -d '\n' rm -f -- < $(BUILD)/installed_files.txt
	sed 's|/[^/]*$$||' $(BUILD)/installed_files.txt | sort -u | grep '/zendrilo$$' | xargs -r -d '\n' rmdir --ignore-fail-on-non-empty --
	rm -f $(BUILD)/installed_files.txt

# The Debian packages in $(DEB_BUILD): zendrilo_*.deb and zendrilo-dbgsym_*.ddeb. Built
# optimised with debug information, which cpack moves to the -dbgsym package.
deb: setup
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENDRILO_TESTS=OFF -DZENDRILO_BENCH=OFF $(WERROR)
	cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(FUZZ_BUILD) $(DEB_BUILD)
