/// The whole network library.
#pragma once

#include <in/in_address.h>
#include <in/in_dns_options.h>
#include <in/in_flags.h>
#include <in/in_module.h>
#include <in/in_network.h>
#include <in/in_options.h>
#include <in/in_tcp_address.h>
#include <in/in_tcp_address_pair.h>
#include <in/in_tcp_flags.h>
#include <in/in_tcp_options.h>
#include <in/in_tcp_port_range.h>
#include <in/in_udp_address.h>
#include <in/in_udp_options.h>
#include <in/in_udp_packet.h>
#include <in/in_udp_port_range.h>
