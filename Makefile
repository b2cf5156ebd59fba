# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
ASAN_BUILD := build-asan
STAGE := $(BUILD)/drive-c

# What the game folder needs; the tests and benchmarks are built by `make test` only.
GAME_TARGETS := world finale wadutil remover zorb zorbsim game_data

.PHONY: play test deps deps-game build build-game build-asan

play: build-game
	@bash cmake/stage-game.sh $(BUILD) $(STAGE)
	@cd "$(STAGE)/Kelvane/Zorb" && ZORB_DRIVE_C="$(abspath $(STAGE))" ./zorb

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE nosan

deps:
	@bash cmake/install-deps.sh

deps-game:
	@bash cmake/install-deps.sh game

build-game: deps-game
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target $(GAME_TARGETS)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
