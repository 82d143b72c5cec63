# Sourced by the check scripts: `check NAME COMMAND...` runs the command, prints "ok: NAME" or
# "FAILED: NAME", and a failure sets failed=1 for the script's exit code.
failed=0
check() {
    local name=$1
    shift
    if "$@"; then
        echo "ok: $name"
    else
        echo "FAILED: $name"
        failed=1
    fi
}
