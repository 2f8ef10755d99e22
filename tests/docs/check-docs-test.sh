#!/usr/bin/env bash
# check-docs-test.sh CHECK_DOCS : runs the documentation check on pages written here, one case
# a row: the page, the exit code the check must give and a text its output must hold (the file
# and line of a failing block), or must not hold when it starts with '!'.
set -uo pipefail
check=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build"
failures=0

# page NAME: writes standard input to work/NAME.md.
page() { cat >"$work/$1.md"; }

page passing <<'MD'
# A page

```sh runnable
echo one > written.txt
test -f written.txt
test -d build && test -f README.md
```

```sh
exit 3   # a plain block is never run
```

- a list item with an indented block:

  ```sh runnable
  test "$HOME" != "$REAL_HOME" && test -z "${DISPLAY:-}"
  ```
MD

page failing <<'MD'
# A page

```sh runnable
true
```

text

```sh runnable
echo before the failure
false
echo never reached
```
MD

page pipeline <<'MD'
```sh runnable
echo a | grep -q b
```
MD

page unclosed <<'MD'
```sh runnable
true
MD

# case: page, expected exit code, expected text in the output ('!' prefix: must be absent)
cases=(
  "passing|0|the 2 runnable blocks of 1 files ran"
  "passing|0|!failed"
  "failing|1|failing.md:9: the block failed (exit 1)"
  "failing|1|  | before the failure"
  "failing|1|!never reached"
  "failing|1|!failing.md:3:"
  "pipeline|1|pipeline.md:1: the block failed"
  "unclosed|2|the block of line 2 is never closed"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name code text <<<"$row"
  output=$(cd "$work" && REAL_HOME=$HOME DISPLAY=:99 VX_DOCS_BUILD="$work/build" \
           bash "$check" "$work/$name.md" 2>&1)
  got=$?
  if [ "$got" != "$code" ]; then
    echo "FAILED $name: exit $got, expected $code; output:"; echo "$output"; failures=$((failures + 1))
  elif [ "${text:0:1}" = "!" ] && grep -qF -- "${text:1}" <<<"$output"; then
    echo "FAILED $name: the output holds '${text:1}':"; echo "$output"; failures=$((failures + 1))
  elif [ "${text:0:1}" != "!" ] && ! grep -qF -- "$text" <<<"$output"; then
    echo "FAILED $name: the output lacks '$text':"; echo "$output"; failures=$((failures + 1))
  else
    echo "ok $name: $text"
  fi
done
# What a block writes stays in its scratch folder, out of the checkout.
checkout=$(cd "$(dirname "$check")/.." && pwd)
if [ -e "$checkout/written.txt" ] || [ -e "$work/written.txt" ]; then
  echo "FAILED passing: a block's file was left outside its scratch folder"; failures=$((failures + 1))
fi
exit $((failures > 0))
