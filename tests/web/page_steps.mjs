// Steps that several tests take in the page.

// The file comes from a chooser of the test's own, which the page does not watch, and is
// dropped as the File object a drop from the desktop gives: backed by the file on disk.
// `chosen` runs between the choice and the drop.
export async function DropFile(page, file, chosen = () => {}) {
  await page.evaluate(() => {
    const source = document.createElement("input");
    source.type = "file";
    source.id = "test-source";
    source.hidden = true;
    document.body.append(source);
  });
  await page.setInputFiles("#test-source", file);
  chosen();
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.items.add(document.getElementById("test-source").files[0]);
    document.getElementById("drop").dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true }));
  });
}

// What the page listed for the file, once its summary shows: the file chosen here, dropped, or
// "already chosen" by the test.
export async function CheckFileInPage(page, file, how = "chosen") {
  await page.click("#tab-file");
  if (how === "chosen") {
    await page.setInputFiles("#file-input", file);
  } else if (how === "dropped") {
    await DropFile(page, file);
  }
  await page.waitForFunction(() => document.getElementById("file-progress-line").hidden &&
                                   document.getElementById("file-summary").textContent !== "",
                             null, { timeout: 600_000, polling: 100 });
  return page.evaluate(() => ({
    summary: document.getElementById("file-summary").textContent,
    error: document.getElementById("file-error").textContent,
    packets: [...document.querySelectorAll("#file-packets > li")].map((item) => ({
      status: item.className,
      where: item.querySelector(".where").textContent,
      reason: item.querySelector(".reason")?.textContent ?? "",
    })),
  }));
}

