// What Chromium costs: the CPU time and wake-ups of a process and all its descendants,
// read from /proc, for the page measurements in this folder.
import fs from 'node:fs';

// CPU seconds (on a CPU, from each thread's schedstat, to the nanosecond) and
// voluntary context switches (wake-ups) of each thread of `root` and all its
// descendants, by "pid/tid".
export function usageOf(root) {
  const parents = new Map();
  for (const pid of fs.readdirSync('/proc').filter(n => /^\d+$/.test(n))) {
    try {
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      parents.set(Number(pid), Number(fields[1]));
    } catch {
      // gone meanwhile
    }
  }
  const family = new Set([root]);
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, parent] of parents) if (!family.has(pid) && family.has(parent)) { family.add(pid); grown = true; }
  }
  const usage = new Map();
  for (const pid of family) {
    let tasks = [];
    try { tasks = fs.readdirSync(`/proc/${pid}/task`); } catch { continue; }
    for (const task of tasks) {
      try {
        const dir = `/proc/${pid}/task/${task}`;
        const cpu = Number(fs.readFileSync(`${dir}/schedstat`, 'utf8').split(' ')[0]) / 1e9;
        const switches = fs.readFileSync(`${dir}/status`, 'utf8').match(/^voluntary_ctxt_switches:\s*(\d+)/m);
        usage.set(`${pid}/${task}`, { cpu, wakeups: switches ? Number(switches[1]) : 0 });
      } catch {
        // gone meanwhile
      }
    }
  }
  return usage;
}

// What the threads of `after` used since `before` (usageOf both), as CPU share of one
// core (percent) and wake-ups a second over `elapsed` seconds. A thread that ended
// meanwhile is left out rather than taken off: a tab's old process ending after a
// navigation would otherwise make the figure negative.
export function usedBetween(before, after, elapsed) {
  let cpu = 0, wakeups = 0;
  for (const [thread, now] of after) {
    const then = before.get(thread) || { cpu: 0, wakeups: 0 };
    cpu += now.cpu - then.cpu;
    wakeups += now.wakeups - then.wakeups;
  }
  return { cpu: 100 * cpu / elapsed, wakeups: wakeups / elapsed };
}

// CPU share and wake-ups a second of `browser`'s processes over `seconds` from now.
export async function costOver(browser, seconds) {
  const before = usageOf(browser.process().pid), started = Date.now();
  await new Promise(resolve => setTimeout(resolve, seconds * 1000));
  const after = usageOf(browser.process().pid);
  return usedBetween(before, after, (Date.now() - started) / 1000);
}
