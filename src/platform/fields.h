// Lists a record's fields once, in the order they are written. platform/records.h does the reading and writing.
//
//   struct Lap {
//     std::string driver;
//     float seconds = 0;
//     RECORD_FIELDS(Lap, driver, seconds)
//   };
#pragma once

#include <boost/describe/class.hpp>

#define RECORD_FIELDS(Record, ...) BOOST_DESCRIBE_CLASS(Record, (), (__VA_ARGS__), (), ())
