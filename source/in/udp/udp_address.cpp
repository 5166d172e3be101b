#include <in/in_udp_address.h>

#include "base/endpoint.hpp"

struct InUdpAddress : pb::Object<InUdpAddress>, in::Endpoint {};
PB_DEFINE_CLASS(InUdpAddress, inUdpAddress, IN_UDP_ADDRESS);
IN_DEFINE_ENDPOINT(
    InUdpAddress,
    inUdpAddressCreate,
    inUdpAddressCreateFrom,
    inUdpAddressStore,
    inUdpAddressTryRestore,
    IN_UDP_PORT_OK,
    "IN_UDP_PORT_OK( port )");
IN_DEFINE_ENDPOINT_PARTS(
    InUdpAddress,
    inUdpAddressAddress,
    inUdpAddressSetAddress,
    inUdpAddressPort,
    inUdpAddressSetPort,
    IN_UDP_PORT_OK,
    "IN_UDP_PORT_OK( port )");
IN_DEFINE_ENDPOINT_SOCKADDR(InUdpAddress, in___UdpAddressConvertToSockaddr, in___UdpAddressTryConvertFromSockaddr);
