# make run  - build and play in a window
# make test - build and run every test
BUILD := build
PACKAGES := cmake g++ pkg-config libsdl2-dev libfreetype-dev fonts-pc libpng-dev libgtest-dev libbenchmark-dev

.PHONY: run test build configure deps
run: configure
	@cmake --build $(BUILD) -j2 --target vornathel game_data -- --no-print-directory
	cd $(BUILD)/game && ./vornathel

test: build
	cd $(BUILD) && ctest --output-on-failure -j2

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
