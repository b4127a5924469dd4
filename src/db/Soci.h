#pragma once
// SOCI's headers. Debian builds SOCI with Boost support, which only adds
// header templates for Boost types this project never binds; switching it off
// here spares a Boost dependency and changes nothing in the compiled library.

#include <soci/soci-config.h>
#undef SOCI_HAVE_BOOST
#undef SOCI_HAVE_BOOST_DATE_TIME
#include <soci/soci.h>
