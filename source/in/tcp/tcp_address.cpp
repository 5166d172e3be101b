#include <in/in_tcp_address.h>

#include "base/endpoint.hpp"

struct InTcpAddress : pb::Object<InTcpAddress>, in::Endpoint {};
PB_DEFINE_CLASS(InTcpAddress, inTcpAddress, IN_TCP_ADDRESS);
IN_DEFINE_ENDPOINT(
    InTcpAddress,
    inTcpAddressCreate,
    inTcpAddressCreateFrom,
    inTcpAddressStore,
    inTcpAddressTryRestore,
    IN_TCP_PORT_OK,
    "IN_TCP_PORT_OK( port )");
IN_DEFINE_ENDPOINT_PARTS(
    InTcpAddress,
    inTcpAddressAddress,
    inTcpAddressSetAddress,
    inTcpAddressPort,
    inTcpAddressSetPort,
    IN_TCP_PORT_OK,
    "IN_TCP_PORT_OK( port )");
IN_DEFINE_ENDPOINT_SOCKADDR(InTcpAddress, in___TcpAddressConvertToSockaddr, in___TcpAddressTryConvertFromSockaddr);
