# shellcheck shell=bash
# shellcheck disable=SC2034  # what it sets (driver, board, maker, ...) is for the scripts that source it
# What bench/realfiles_outputs.sh and bench/realfiles_callgrind.sh share, sourced by both: the driver built
# against one build, the list of real files, the fixed folder a board is processed in and the environment of a run.
# Nothing here writes into a source tree: the driver is built in a scratch folder under /tmp, the boards are
# processed in REALFILES_FOLDER (default /tmp/quorvantel-realfiles/board).

realfiles_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The shared real files lie beside the checkout, as the tests find them (REALFILES_DATA elsewhere).
realfiles_data=${REALFILES_DATA:-$realfiles_here/../../../shared/testdata}
# Outputs name the board's path in their titles: both builds must process it at the same one.
realfiles_folder=${REALFILES_FOLDER:-/tmp/quorvantel-realfiles/board}

realfiles_die() { echo "$*" >&2; exit 1; }

# realfiles_scratch: a scratch folder under /tmp, removed when the script ends; one run at a time, since every
# run empties the one fixed folder.
realfiles_scratch() {
  [ -d "$realfiles_data" ] || realfiles_die "no real files at $realfiles_data: set REALFILES_DATA"
  realfiles_data=$(cd "$realfiles_data" && pwd)
  mkdir -p "$(dirname "$realfiles_folder")"
  exec 9>"$(dirname "$realfiles_folder")/.lock"
  flock -n 9 || realfiles_die "another run is using $realfiles_folder"
  scratch=$(mktemp -d /tmp/realfiles.XXXXXX)
  trap 'rm -rf "$scratch" "$realfiles_folder"' EXIT
}

# realfiles_driver BUILD: brings BUILD's core up to date, builds the driver against it and its checkout in the
# scratch folder, and sets driver, checkout and commit. BUILD must be a Release build without sanitizers.
realfiles_driver() {
  local build cache
  build=$(cd "$1" && pwd) || realfiles_die "no build folder $1"
  cache="$build/CMakeCache.txt"
  [ -f "$cache" ] || realfiles_die "$build is not a configured build"
  grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$cache" || realfiles_die "$build is not a Release build"
  grep -qx 'QUORVANTEL_SANITIZE:BOOL=ON' "$cache" && realfiles_die "$build is built with sanitizers"
  checkout=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
  commit=$(git -C "$checkout" rev-parse HEAD)
  [ -z "$(git -C "$checkout" status --porcelain --untracked-files=no)" ] || commit="$commit (with changes)"
  cmake --build "$build" -j "${REALFILES_JOBS:-4}" --target quorvantel_core quorvantel_allocation \
    > "$scratch/driver.log" 2>&1 || realfiles_die "$(tail -20 "$scratch/driver.log")"
  if ! cmake -S "$realfiles_here" -B "$scratch/driver" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQPROJ="$checkout" -DQBUILD="$build" >> "$scratch/driver.log" 2>&1 ||
    ! cmake --build "$scratch/driver" >> "$scratch/driver.log" 2>&1; then
    realfiles_die "could not build the driver: $(tail -20 "$scratch/driver.log")"
  fi
  driver="$scratch/driver/realfiles_process"
}

# realfiles_boards: one line per real file, its name in OUT (the path under the data folder, / as __) and its
# path. The CSV exports beside the boards and the notes are no boards.
realfiles_boards() {
  find "$realfiles_data" -type f ! -name '*.positions.csv' ! -name '*.pad1.csv' ! -name '*.mount.csv' \
    ! -name '*.md' | LC_ALL=C sort | while IFS= read -r path; do
    local rel=${path#"$realfiles_data"/}
    printf '%s\t%s\n' "${rel//\//__}" "$path"
  done
}

# realfiles_place FILE: the fixed folder, emptied, holding a copy of FILE alone; sets board to the copy.
realfiles_place() {
  rm -rf "$realfiles_folder"
  mkdir -p "$realfiles_folder"
  board="$realfiles_folder/$(basename "$1")"
  cp "$1" "$board"
}

# realfiles_env COMMAND...: runs COMMAND as every run is run: the same hash secret, so tables probe alike, and a
# home and state folder of the scratch folder's own, so the user's settings play no part and what the commit
# keeps outside the board's folder can be seen.
realfiles_env() {
  mkdir -p "$scratch/home" "$scratch/state"
  env LC_ALL=C HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_STATE_HOME="$scratch/state" \
    QUORVANTEL_HASH_SECRET=0123456789abcdef:fedcba9876543210 "$@"
}

# realfiles_machine MAKER:MODEL: sets maker and model from the pair.
realfiles_machine() {
  [[ $1 =~ ^([0-9]+):([0-9]+)$ ]] || realfiles_die "a machine is MAKER:MODEL, the rows of the two lists: $1"
  maker=${BASH_REMATCH[1]} model=${BASH_REMATCH[2]}
}
