#!/usr/bin/env bash
# The game state never calls the C library's sine, cosine, arc tangent or the other
# transcendental functions: their last bits differ between machines, and replays must not.
# The game's own are in src/math. The platform (sound among it), tools and generators may
# keep <cmath>; square roots, rounding and fmod are exact everywhere and stay allowed.
set -euo pipefail
cd "$(dirname "$0")/.."
dirs=(src/shell src/menus src/persistence src/assets src/session src/enemies src/player
      src/bosses src/scoring src/math)
pattern='(^|[^A-Za-z0-9_.>:]|std::)(sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|expm1|log|log2|log10|log1p|pow|cbrt|hypot|erf|erfc|tgamma|lgamma|sincos|fma)(f|l)?[[:space:]]*\('
found=0
while IFS= read -r hit; do
  code=${hit#*:*:}
  code=${code%%//*}  # comments may name them
  if grep -qE "$pattern" <<<"$code"; then
    echo "$hit" >&2
    found=1
  fi
done < <(grep -rnE "$pattern" "${dirs[@]}" --include='*.cpp' --include='*.h' || true)
# The module itself uses no library mathematics at all.
if grep -rnE '#include <(cmath|math\.h)>' src/math >&2; then found=1; fi
if [[ $found -ne 0 ]]; then
  echo "C library transcendental functions in game logic: use gmath (src/math/trig.h)" >&2
  exit 1
fi
