# make run  - build and play in a window
# make test - build and run every test
# make install / make uninstall [PREFIX=/usr/local] [DESTDIR=...] - the game on this system
# make package - a Debian package, checked by lintian, in build-deb/
# make web  - the game for a web browser in build-web/ (serve that folder to play it)
BUILD := build
PACKAGES := cmake g++ pkg-config libsdl2-dev libfreetype-dev fonts-pc libpng-dev libgtest-dev libbenchmark-dev
# The validators the install test runs on the installed desktop entry and metadata.
CHECKERS := desktop-file-utils appstream
# The window test runs the game under a bare X server and compares screenshots.
WINDOW_TOOLS := xvfb xdotool x11-utils imagemagick
PREFIX ?= /usr/local
PACKAGE_BUILD := build-deb
PACKAGE_TOOLS := dpkg-dev file lintian
BUILDFLAGS := DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
# The browser build: Debian's emscripten (its optimiser finds acorn through NODE_PATH); the
# browser test drives Debian's chromium with puppeteer-core from web/test/package-lock.json.
WEB := build-web
WEB_PACKAGES := emscripten node-acorn
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: run test build configure deps install uninstall install-build package web web-test-deps
run: configure
	@cmake --build $(BUILD) -j2 --target vornathel game_data -- --no-print-directory
	cd $(BUILD)/game && ./vornathel

test: build web web-test-deps
	@$(MAKE) --no-print-directory deps PACKAGES="$(CHECKERS) $(WINDOW_TOOLS)"
	@cmake -S . -B $(BUILD) -DWEB_DIR=$(abspath $(WEB)) >/dev/null
	cd $(BUILD) && ctest --output-on-failure -j2

# The glyph table and the data files come from the native build.
web: configure
	@$(MAKE) --no-print-directory deps PACKAGES="$(WEB_PACKAGES)"
	@cmake --build $(BUILD) -j2 --target platform game_data -- --no-print-directory
	@$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release -DNATIVE_BUILD=$(abspath $(BUILD)) >/dev/null
	@$(EMSCRIPTEN_ENV) cmake --build $(WEB) -j2 -- --no-print-directory

web-test-deps: web/test/node_modules/.package-lock.json
	@$(MAKE) --no-print-directory deps PACKAGES="chromium"

web/test/node_modules/.package-lock.json: web/test/package-lock.json
	@command -v npm >/dev/null || $(MAKE) --no-print-directory deps PACKAGES="nodejs npm"
	cd web/test && npm ci --no-audit --no-fund >/dev/null

install: install-build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

uninstall: install-build
	DESTDIR="$(DESTDIR)" cmake -DBUILD_DIR=$(BUILD) -P cmake/uninstall.cmake

install-build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null
	@cmake --build $(BUILD) -j2 --target vornathel dist_files -- --no-print-directory

# Built for the prefix /usr, the game in /usr/games as Debian's games are, with Debian's own
# optimisation and hardening flags (build type None, as Debian builds); lintian must find no error.
package:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(CHECKERS) $(PACKAGE_TOOLS)"
	@cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
	  -DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) CPPFLAGS) $$($(BUILDFLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)" >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j2 --target vornathel dist_files -- --no-print-directory
	cd $(PACKAGE_BUILD) && cpack -G DEB
	lintian --fail-on error $(PACKAGE_BUILD)/vornathel_*.deb

build: configure
	@cmake --build $(BUILD) -j2 -- --no-print-directory

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:" $$missing; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >/dev/null || exit 1; \
	  else \
	    echo "Missing packages. Please run:"; echo "  sudo apt-get install -y" $$missing; exit 1; \
	  fi; \
	fi
