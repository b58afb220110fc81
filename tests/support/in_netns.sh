#!/bin/sh
# Runs a test command in a network namespace of its own, so that tests which broadcast on
# the local network or start several game processes never meet another run's. The
# namespace has the loopback interface and one broadcast-capable interface, "lan0"
# (10.77.0.1/24, a veth pair whose other end stays unaddressed), with the route to
# everywhere through it. Where namespaces cannot be made (no user namespaces), the command
# runs in the machine's own network, and says so.
set -eu
setup='ip link set lo up &&
ip link add lan0 type veth peer name lan1 &&
ip addr add 10.77.0.1/24 broadcast 10.77.0.255 dev lan0 &&
ip link set lan0 up && ip link set lan1 up &&
ip route add default dev lan0'
if unshare --user --map-root-user --net true 2>/dev/null; then
  exec unshare --user --map-root-user --net sh -c "$setup"' && exec "$@"' in_netns "$@"
fi
echo "in_netns: cannot make a network namespace here; running in the machine's network" >&2
exec "$@"
