#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer)
# and fuzzes each reader for a fixed time from its seed corpus, then replays the seeds and
# every kept crash case. Usage: scripts/fuzz.sh [seconds per target] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(settings score_file replay demo stage_script talk ending
                                        player_params picture sound)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DOSTREL_FUZZ=ON -DOSTREL_TESTS=OFF -DOSTREL_ASSETS=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for t in "${targets[@]}"; do
  # Absolute paths: the targets change into their own working folder.
  seeds="$PWD/tests/fuzz_corpus/$t"
  work="$PWD/build-fuzz/corpus/$t"
  mkdir -p "$work" "build-fuzz/crashes/$t"
  dirs=("$seeds")
  [[ -d "tests/fuzz_regressions/$t" ]] && dirs+=("$PWD/tests/fuzz_regressions/$t")
  echo "== $t: regression corpus"
  "build-fuzz/tools/fuzz/fuzz_$t" -runs=0 "${dirs[@]}"
  echo "== $t: fuzzing for ${seconds}s"
  # A fixed seed: a CI pass explores the same inputs as a longer local run from that seed.
  "build-fuzz/tools/fuzz/fuzz_$t" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$PWD/build-fuzz/crashes/$t/" -print_final_stats=1 "$work" "${dirs[@]}" 2>&1 |
    grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|crash-|Test unit written' || true
  if compgen -G "build-fuzz/crashes/$t/*" >/dev/null; then
    echo "fuzzing $t found a failure: build-fuzz/crashes/$t" >&2
    exit 1
  fi
done
echo "fuzzing passed"
