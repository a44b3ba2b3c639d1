// What a run of the browser test found so far: the checks that failed, the section it is in,
// and whether a browser went away under it. A browser that went away (its process ended, its
// connection closed) is not a failed check: the run ends with kBrowserWentAway, and the test
// command plays it once more. Anything else that stops a run is a failure.

export const kBrowserWentAway = 75;

export const failures = [];
export function check(condition, message) {
  if (!condition) {
    failures.push(message);
    console.log(`FAIL ${message}`);
  }
}

let current = "start";
// Names the part of the test that runs now, for the log and for a run that stops in it.
export function section(name) {
  current = name;
  console.log(`-- ${name}`);
}
export function sectionNow() {
  return current;
}

let gone = null;
// Told by an engine when its browser went away without being asked to: what went away.
export function browserWentAway(what) {
  if (gone === null) gone = `${what}, in section ${current}`;
}
export function whatWentAway() {
  return gone;
}

// Ends the run when it takes longer than seconds, or when it is told to stop (the test
// command's own limit), naming the section it was in; the engines' exit handlers end the
// browsers they started.
export function timeLimit(seconds) {
  const timer = setTimeout(() => {
    console.log(`browser test: stopped after ${seconds} s, out of time, in section ${current}`);
    process.exit(1);
  }, seconds * 1000);
  timer.unref();
  for (const signal of ["SIGTERM", "SIGINT", "SIGHUP"]) {
    process.on(signal, () => {
      console.log(`browser test: stopped by ${signal} in section ${current}`);
      process.exit(1);
    });
  }
}

// How a run that stopped on an error ends: played again when a browser went away, failed
// otherwise. A browser that dies fails the command it was answering at once, and tells of its
// end a moment later: that moment is waited for.
export async function stopped(error) {
  await new Promise((resolve) => setTimeout(resolve, 1000));
  if (gone !== null) {
    console.log(`browser test: the browser went away (${gone}); not a failed check: ${error.message}`);
    process.exit(kBrowserWentAway);
  }
  console.log(`browser test: stopped in section ${current}: ${error.stack || error}`);
  process.exit(1);
}
