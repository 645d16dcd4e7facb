#!/usr/bin/env bash
# Fuzzes the loaders with libFuzzer for a while: tools/fuzz.sh [TARGET|all] [SECONDS each].
# Targets: save scene map input_script (fuzz/fuzz_<target>.cpp). Builds the fuzz preset
# (clang; tools/setup.sh installs it), grows a working corpus in build-fuzz/corpus/<target>
# from the seeds, and keeps an input that crashes in fuzz/crashers/<target>/: commit it with
# the fix, and the tests replay it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-all}
seconds=${2:-60}
all=(save scene map input_script)
if [ "$target" = all ]; then
  targets=("${all[@]}")
else
  targets=("$target")
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-4}"
for t in "${targets[@]}"; do
  bin=build-fuzz/fuzz/fuzz_$t
  if [ ! -x "$bin" ]; then
    echo "fuzz.sh: no target '$t' (one of: ${all[*]})" >&2
    exit 2
  fi
  work=build-fuzz/corpus/$t
  mkdir -p "$work" "fuzz/crashers/$t"
  dirs=()
  IFS=";" read -ra seeds < "build-fuzz/fuzz/fuzz_$t.seeds" || true
  for s in "${seeds[@]}"; do
    if [ -d "$s" ]; then
      dirs+=("$s")
    elif [ -f "$s" ]; then
      cp "$s" "$work/"
    fi
  done
  echo "== fuzz_$t for ${seconds}s"
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="fuzz/crashers/$t/" "$work" "${dirs[@]}"
done
