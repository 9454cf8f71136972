# The two commands of README, `make run` and `make test`, and the quick loop `make check`; then
# install, uninstall, deb and flatpak, and the browser build (web, web-serve, web-test). Each
# installs only what it needs.
JOBS ?= $(shell nproc)
# The game alone (make run, make install, the browser build's tools): no tests, no benchmarks,
# so none of their packages.
GAME_BUILD ?= build-game
# The tests and benchmarks (make test, make bench).
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz harness runs: `make fuzz FUZZ_SECONDS=600`; `make test` gives each 20.
FUZZ_SECONDS ?= 60
RELEASE_BUILD ?= build-release
DEB_BUILD ?= build-deb
# Where `make install` puts the game (DESTDIR, when set, is put before it).
PREFIX ?= /usr/local
WEB_BUILD ?= build-web
# The Windows build (make windows), cross-compiled; SDL2 for Windows is kept in the cache.
WINDOWS_BUILD ?= build-windows
# The Flatpak's build (its flatpak-builder state, app directory, repository and the bundle).
# flatpak-builder copies the source tree into it: in the tree, only under one of the names the
# manifest skips (build, build-flatpak, ...).
FLATPAK_BUILD ?= build-flatpak
FLATPAK_MANIFEST = dist/flatpak/io.github.zendrilo.Zendrilo.yml
# `make web-serve PORT=9000`
PORT ?= 8018
# Our own builds stop on any warning; a plain cmake build only reports them.
WERROR = -DZENDRILO_WERROR=ON
# Debian's emscripten finds its Node modules (acorn for the optimising link) only there.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: setup setup-test setup-web setup-deb setup-flatpak game game-files build run check test fuzz bench install \
        uninstall deb flatpak clean web web-serve web-test setup-windows windows

# scripts/setup by purpose: the game's packages, and each other purpose's own besides.
setup:
	bash scripts/setup game
setup-test:
	bash scripts/setup test
setup-web:
	bash scripts/setup web
setup-deb:
	bash scripts/setup deb
setup-windows:
	bash scripts/setup windows
setup-flatpak:
	bash scripts/setup flatpak

# The game and the files it loads, and nothing else.
GAME_CONFIGURE = cmake -S . -B $(GAME_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZENDRILO_TESTS=OFF -DZENDRILO_BENCH=OFF $(WERROR)
game: setup
	$(GAME_CONFIGURE)
	cmake --build $(GAME_BUILD) -j $(JOBS) --target zendrilo

run: game
	$(GAME_BUILD)/src/frame/zendrilo $(ARGS)

# Everything an install lays out: the game, its files, the icons, the manual page.
game-files: setup
	$(GAME_CONFIGURE)
	cmake --build $(GAME_BUILD) -j $(JOBS)

build: setup-test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR)
	cmake --build $(BUILD) -j $(JOBS)

# The quick loop: the normal build and its tests, but for those that build the game again
# elsewhere (label slow: the Debian package, and the same sources built twice).
check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --label-exclude slow

# The Wine test plays the Windows zip, built first.
test: build windows
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZENDRILO_SANITIZE=ON -DZENDRILO_BENCH=OFF $(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	# Some warnings only appear with full optimisation: build Release too (its tests are the same).
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release $(WERROR)
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	$(MAKE) fuzz FUZZ_SECONDS=20
	$(MAKE) web-test

fuzz: setup-test
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZENDRILO_FUZZ=ON $(WERROR)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	tests/fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	./$(BUILD)/bench/rules/zen_rules_bench
	./$(BUILD)/bench/frame/zen_count_bench
	./$(BUILD)/bench/window/zen_window_bench

# The game stripped. The files it laid out are listed in $(INSTALLED) for uninstall (cmake's
# own install_manifest.txt is written again by every install and cpack run, and leaves DESTDIR
# out: the list names them where they are).
INSTALLED ?= $(GAME_BUILD)/installed_files.txt
install: game-files
	cmake --install $(GAME_BUILD) --prefix "$(PREFIX)" --strip
	while IFS= read -r f || [ -n "$$f" ]; do printf '%s%s\n' "$(DESTDIR)" "$$f"; done \
	  < $(GAME_BUILD)/install_manifest.txt > "$(INSTALLED)"

# Removes the files of the last `make install` from $(GAME_BUILD), then the game's own directories.
uninstall:
	@test -f "$(INSTALLED)" || { echo "no $(INSTALLED): nothing installed from $(GAME_BUILD)"; exit 1; }
	xargs -d '\n' rm -f -- < "$(INSTALLED)"
	sed 's|/[^/]*$$||' "$(INSTALLED)" | sort -u | grep '/zendrilo$$' | \
	  while IFS= read -r d; do [ ! -d "$$d" ] || rmdir --ignore-fail-on-non-empty -- "$$d"; done
	rm -f "$(INSTALLED)"

# The Debian packages in $(DEB_BUILD): zendrilo_*.deb and zendrilo-dbgsym_*.ddeb. Built with
# Debian's own flags, all of its hardening on (PIE, -z relro and -z now, _FORTIFY_SOURCE=2,
# the stack protector), optimised with debug information, which cpack moves to the -dbgsym
# package.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
deb: setup-deb
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
	  -DZENDRILO_TESTS=OFF -DZENDRILO_BENCH=OFF $(WERROR) \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)"
	cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && cpack -G DEB

# The Flatpak bundle $(FLATPAK_BUILD)/zendrilo.flatpak: the manifest built from this source
# tree in the freedesktop SDK that is installed for the user or the system (README), nothing
# fetched.
flatpak: setup-flatpak
	flatpak-builder --force-clean --disable-rofiles-fuse --jobs=$(JOBS) --state-dir=$(FLATPAK_BUILD)/state \
	  --repo=$(FLATPAK_BUILD)/repo $(FLATPAK_BUILD)/app $(FLATPAK_MANIFEST)
	flatpak build-bundle $(FLATPAK_BUILD)/repo $(FLATPAK_BUILD)/zendrilo.flatpak io.github.zendrilo.Zendrilo

# The browser build: the native build's tools make the font source and the picture and
# help files first, as they don't run under emscripten.
web: setup-web
	$(GAME_CONFIGURE)
	cmake --build $(GAME_BUILD) -j $(JOBS) --target zen_screen zendrilo_assets make_icons
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release $(WERROR) \
	  -DZENDRILO_FONT_SOURCE=$(abspath $(GAME_BUILD))/src/screen/font_glyphs.cpp \
	  -DZENDRILO_WEB_ASSETS=$(abspath $(GAME_BUILD))/assets \
	  -DZENDRILO_MAKE_ICONS=$(abspath $(GAME_BUILD))/tools/make_icons
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# The Windows zip, $(WINDOWS_BUILD)/zendrilo-<version>-windows-x64.zip: cross-built with
# mingw-w64 against SDL2 built from Debian's source (scripts/windows_sdl, cached); the native
# build's tools make the font source and the picture and help files first, as for the browser.
windows: setup-windows
	$(GAME_CONFIGURE)
	cmake --build $(GAME_BUILD) -j $(JOBS) --target zen_screen zendrilo_assets
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DZENDRILO_TESTS=OFF -DZENDRILO_BENCH=OFF $(WERROR) \
	  -DZENDRILO_WINDOWS_SDL="$$(JOBS=$(JOBS) scripts/windows_sdl)" \
	  -DZENDRILO_FONT_SOURCE=$(abspath $(GAME_BUILD))/src/screen/font_glyphs.cpp \
	  -DZENDRILO_NATIVE_ASSETS=$(abspath $(GAME_BUILD))/assets
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

web-serve: web
	node web/serve.js $(WEB_BUILD)/site $(PORT)

# The browser test compares the page with the headless desktop game.
web-test: build web
	cmake --build $(BUILD) -j $(JOBS) --target zendrilo zen_browser_plan zen_hear_sink
	tests/page/run.sh $(WEB_BUILD) $(BUILD)

clean:
	rm -rf $(GAME_BUILD) $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(FUZZ_BUILD) $(DEB_BUILD) $(WEB_BUILD) $(WINDOWS_BUILD) \
	  $(FLATPAK_BUILD)
