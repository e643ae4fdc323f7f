# make run  - build and play in a window
# make test - build and run every test
# make install / make uninstall [PREFIX=/usr/local] [DESTDIR=...] - the game on this system
# make package - a Debian package, checked by lintian, in build-deb/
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

.PHONY: run test build configure deps install uninstall install-build package
run: configure
	@cmake --build $(BUILD) -j2 --target vornathel game_data -- --no-print-directory
	cd $(BUILD)/game && ./vornathel

test: build
	@$(MAKE) --no-print-directory deps PACKAGES="$(CHECKERS) $(WINDOW_TOOLS)"
	cd $(BUILD) && ctest --output-on-failure -j2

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
