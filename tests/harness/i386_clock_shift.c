/* A preload library for the i386 Wine's programs: the real-time clock runs
   SELENARIUM_CLOCK_SHIFT seconds off, as faketime makes it for the host's programs. The
   i386 system's own faketime library cannot do it there: its Wine reads the clock through
   the 64-bit-time functions, which that library does not replace.

   Built for i386 without any C library (this machine has no 32-bit one): the clock comes
   straight from the kernel, and the shift from the environment the loader hands over. */

typedef long long time64;
typedef int clockid;
struct timespec64 { time64 tv_sec; long long tv_nsec; };  /* the kernel's __kernel_timespec */
struct timespec32 { long tv_sec; long tv_nsec; };
struct timeval64 { time64 tv_sec; long long tv_usec; };
struct timeval32 { long tv_sec; long tv_usec; };

enum { kClockRealtime = 0, kClockRealtimeCoarse = 5, kSysClockGettime64 = 403 };

static time64 shift;

static long ClockGettime64(clockid clock, struct timespec64* now) {
  long result;
  __asm__ volatile("int $0x80" : "=a"(result) : "0"(kSysClockGettime64), "b"(clock), "c"(now)
                   : "memory");
  return result;
}

static time64 ParseSeconds(const char* text) {
  time64 value = 0;
  int negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  while (*text >= '0' && *text <= '9') value = value * 10 + (*text++ - '0');
  return negative ? -value : value;
}

/* The loader passes (argc, argv, envp) to the constructors of preloaded libraries. */
__attribute__((constructor)) static void ReadShift(int argc, char** argv, char** envp) {
  static const char name[] = "SELENARIUM_CLOCK_SHIFT=";
  (void)argc;
  (void)argv;
  for (; envp && *envp; ++envp) {
    const char* entry = *envp;
    unsigned i = 0;
    while (name[i] && entry[i] == name[i]) ++i;
    if (!name[i]) shift = ParseSeconds(entry + i);
  }
}

static int Shifted(clockid clock) { return clock == kClockRealtime || clock == kClockRealtimeCoarse; }

int __clock_gettime64(clockid clock, struct timespec64* now) {
  long result = ClockGettime64(clock, now);
  if (result < 0) return -1;
  if (Shifted(clock)) now->tv_sec += shift;
  return 0;
}

int clock_gettime(clockid clock, struct timespec32* now) {
  struct timespec64 wide;
  if (__clock_gettime64(clock, &wide) != 0) return -1;
  now->tv_sec = (long)wide.tv_sec;
  now->tv_nsec = (long)wide.tv_nsec;
  return 0;
}

int __gettimeofday64(struct timeval64* now, void* zone) {
  struct timespec64 wide;
  (void)zone;
  if (__clock_gettime64(kClockRealtime, &wide) != 0) return -1;
  if (now) {
    now->tv_sec = wide.tv_sec;
    now->tv_usec = wide.tv_nsec / 1000;
  }
  return 0;
}

int gettimeofday(struct timeval32* now, void* zone) {
  struct timeval64 wide;
  if (__gettimeofday64(&wide, zone) != 0) return -1;
  if (now) {
    now->tv_sec = (long)wide.tv_sec;
    now->tv_usec = (long)wide.tv_usec;
  }
  return 0;
}

time64 __time64(time64* out) {
  struct timespec64 wide;
  if (__clock_gettime64(kClockRealtime, &wide) != 0) return -1;
  if (out) *out = wide.tv_sec;
  return wide.tv_sec;
}

long time(long* out) {
  time64 now = __time64(0);
  if (out) *out = (long)now;
  return (long)now;
}
