#include <in/in_tcp_address.h>

#include "base/endpoint.hpp"

struct InTcpAddress : pb::Object<InTcpAddress>, in::Endpoint {};
PB_DEFINE_CLASS(InTcpAddress, inTcpAddress, IN_TCP_ADDRESS);
IN_DEFINE_ENDPOINT(Tcp, TCP);
