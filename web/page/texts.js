// The page's own texts, in one place: keyed by the English text, as a gettext catalog keys
// them, so that hj212crc's catalog can feed the Chinese column. "{name}" stands for a value.
// The reasons a packet fails are the report library's, as hj212crc prints them.
const CHINESE = {
  "HJ 212 check value (CRC-16)": "HJ 212 校验值（CRC-16）",
  "Computed on this computer: nothing is sent anywhere.": "在本机计算，不向任何地方发送数据。",
  "Language": "语言",
  "中文": "中文",
  "English": "English",
  "Encoding": "编码",
  "GBK (Simplified-Chinese Windows)": "GBK（简体中文 Windows）",
  "UTF-8": "UTF-8",
  "Show passwords (PW)": "显示密码（PW）",
  "Tools": "功能",
  "Compute": "计算",
  "Check": "检查",
  "Frame": "封包",
  "Log file": "日志文件",
  "Text (line breaks count as CR LF)": "文本（换行按 CR LF 计算）",
  "Check value": "校验值",
  "{bytes} bytes in {encoding}": "{encoding} 编码 {bytes} 字节",
  "\"{character}\" ({code}) at line {line}, column {column} (character {position}) cannot be written in {encoding}":
    "第 {line} 行第 {column} 列（第 {position} 个字符）的“{character}”（{code}）无法用 {encoding} 表示",
  "This browser has no GBK table: choose UTF-8.": "此浏览器没有 GBK 编码表：请选择 UTF-8。",
  "Packets or a log (paste any text)": "报文或日志（可粘贴任意文本）",
  "Data segments, one a line": "数据段（每行一个）",
  "Packets": "报文",
  "Copy": "复制",
  "Copied": "已复制",
  "Line {line}: {reason}": "第 {line} 行：{reason}",
  "Drop a log file here, or choose one": "将日志文件拖到这里，或选择文件",
  "Choose a log file": "选择日志文件",
  "Cancel": "取消",
  "Reading {name}: {done} of {total}": "正在读取 {name}：{done} / {total}",
  "{name} could not be read: {error}": "无法读取 {name}：{error}",
  "a worker's record of its slice is damaged": "工作线程对文件分段的记录已损坏",
  "the file became shorter while it was read": "读取期间文件变短了",
  "Cancelled after {done} of {total}.": "已取消，读取了 {done} / {total}。",
  "1 packet checked, {failed} failed": "共检查 1 个报文，{failed} 个失败",
  "{packets} packets checked, {failed} failed": "共检查 {packets} 个报文，{failed} 个失败",
  "1 warning": "1 个警告",
  "{warnings} warnings": "{warnings} 个警告",
  "no packets found": "未找到报文",
  "the first {listed} are listed": "仅列出前 {listed} 个",
  "OK": "通过",
  "failed": "失败",
  "warning": "警告",
  "line {line}": "第 {line} 行",
  "Fields": "字段",
  "header": "包头",
  "length": "长度",
  "declared {declared}, found {bytes} bytes, {characters} characters":
    "声明 {declared}，实际 {bytes} 字节，{characters} 个字符",
  "declared {declared}, found {bytes} bytes": "声明 {declared}，实际 {bytes} 字节",
  "check value": "校验值",
  "received {received}, computed {computed}": "收到 {received}，计算得 {computed}",
  "group": "组",
  "code": "编码",
  "suffix": "后缀",
  "value": "值",
  "name": "名称",
  "(no value)": "（无值）",
  "not a date and time": "不是日期和时间",
  "not a number": "不是数字",
  "version {version}, unknown to this tool": "版本 {version}，本工具不认识",
  ", reply wanted": "，需要应答",
  ", split into packets (PNUM, PNO)": "，拆分为多个包（总包号 PNUM、包号 PNO）",
};

// "zh" unless the browser's first language is English.
function PreferredLanguage() {
  const first = (navigator.languages && navigator.languages[0]) || navigator.language || "";
  return /^en\b/i.test(first) ? "en" : "zh";
}

let language = PreferredLanguage();

// The text in the page's language, each {name} replaced by values[name].
function Text(english, values = {}) {
  const text = language === "zh" && CHINESE[english] !== undefined ? CHINESE[english] : english;
  return text.replace(/\{(\w+)\}/g, (_, name) => String(values[name]));
}
