#include <in/in_udp_address.h>

#include "base/endpoint.hpp"

struct InUdpAddress : pb::Object<InUdpAddress>, in::Endpoint {};
PB_DEFINE_CLASS(InUdpAddress, inUdpAddress, IN_UDP_ADDRESS);
IN_DEFINE_ENDPOINT(Udp, UDP);
