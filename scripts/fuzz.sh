#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build/fuzz and runs each for SECONDS (one at a
# time, one job), then prints per target the executions and the coverage that libFuzzer
# reached (its final cov:/ft: and stat::number_of_executed_units). New inputs collect in
# build/fuzz/work/<target>; the committed seeds in fuzz/corpus/<target> are only read. A
# crash, leak, timeout or excess of memory leaves its input in build/fuzz/findings/<target>.
#   bash scripts/fuzz.sh SECONDS [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_text_lines fuzz_integer_line fuzz_job_line fuzz_handover fuzz_jpeg_picture fuzz_server_reply
           fuzz_document_content fuzz_document_links)
fi

root=$PWD
build=$root/build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DORBELIN_BUILD_FUZZERS=ON -DORBELIN_BUILD_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j1 --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
summary=()
status=0
for target in "${targets[@]}"; do
  work=$build/work/$target findings=$build/findings/$target logs=$build/logs/$target
  rm -rf "$logs"
  mkdir -p "$work" "$findings" "$logs"
  echo "== $target: ${seconds}s"
  # An input that takes more than 10 s or 2 GiB is a finding as well. With -jobs=1 the run
  # itself writes fuzz-0.log in the working directory.
  if ! (cd "$logs" && "$build/fuzz/$target" "$work" "$root/fuzz/corpus/$target" -max_total_time="$seconds" \
          -jobs=1 -workers=1 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
          -artifact_prefix="$findings/" >driver.log 2>&1); then
    status=1
  fi
  log=$logs/fuzz-0.log
  [ -f "$log" ] || log=$logs/driver.log
  executions=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo '?')
  coverage=$(grep -E '^#[0-9]+' "$log" | grep -oE 'cov: [0-9]+ ft: [0-9]+' | tail -1 || echo 'cov: ? ft: ?')
  found=$(find "$findings" -type f | wc -l)
  summary+=("$(printf '%-20s executions %12s  %s  findings %s' "$target" "$executions" "$coverage" "$found")")
done

echo "== summary (${seconds}s per target; logs in $build/logs, findings in $build/findings)"
printf '%s\n' "${summary[@]}"
exit $status
