# Sourced by the scripts that run some of their programs, named on the
# command line (bench.sh, tsan.sh).

# pick_names SCRIPT PREFIX WHAT AVAILABLE... -- ARG...
# Sets `names` to the ARGs without PREFIX, each one of AVAILABLE, or to all
# of AVAILABLE when no ARG is given; a name that is none of them ends the
# script with a message naming those there are (WHAT: "benchmark", ...).
pick_names() {
  local script="$1" prefix="$2" what="$3"
  shift 3
  local available=()
  while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
    available+=("$1")
    shift
  done
  [ "$#" -gt 0 ] && shift
  names=()
  local arg name
  for arg in "$@"; do
    name="${arg#"$prefix"}"
    if ! printf '%s\n' "${available[@]}" | grep -qx -- "$name"; then
      echo "$script: no $what '$arg'. The ${what}s are: ${available[*]}" >&2
      exit 2
    fi
    names+=("$name")
  done
  if [ "${#names[@]}" -eq 0 ]; then
    names=("${available[@]}")
  fi
}
