# Sourced: as_root COMMAND... runs COMMAND as root, through sudo when not root already (a fresh
# container is root and has no sudo).
as_root() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "$(basename "$0"): need root or sudo for: $*" >&2
    return 1
  fi
}
